// The reference side of the save format's round trips: the class library's binary serializer
// reading our streams and writing its own for our reader. Compiled at test time with
// `mcs -out:Daybrew.exe`, because the assembly name is part of every stream.
//
//   Daybrew.exe read <file>             prints the graph read from <file> (exit 1 if unreadable)
//   Daybrew.exe write <file> <kind>     writes a graph of <kind> (fresh, late, edge, full),
//                                       prints it
//   Daybrew.exe echo <in> <out>         reads <in> and writes the same graph to <out>
//   Daybrew.exe bench <file> <n>        times n writes and n reads of the graph in <file>
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SerializeDictionary<K, V> : Dictionary<K, V> {
    public List<K> keys = new List<K>();
    public List<V> values = new List<V>();

    public SerializeDictionary() {}
    protected SerializeDictionary(SerializationInfo info, StreamingContext context)
        : base(info, context) {}
}

[Serializable]
public class SaveData {
    public int day;
    public int money;
    public List<int> coffeeList;
    public List<int> ingrList;
    public List<int> decoList;
    public SerializeDictionary<int, double> weightDic;
    public SerializeDictionary<int, int> toolDic;
    public SerializeDictionary<int, int> cntDic;
    public bool isClear;
}

public static class SaveGraph {
    static string Join(List<int> list) {
        if (list == null) return "null";
        return string.Join(",", list);
    }

    static string Join<V>(Dictionary<int, V> dic) {
        if (dic == null) return "null";
        var parts = new List<string>();
        foreach (var pair in dic)
            parts.Add(pair.Key + ":" + Show(pair.Value));
        return string.Join(",", parts);
    }

    // Doubles by their bits, so that -0 and the last binary digit count.
    static string Show(object v) {
        if (v is double) return "0x" + BitConverter.DoubleToInt64Bits((double)v).ToString("x16");
        return Convert.ToString(v, CultureInfo.InvariantCulture);
    }

    // One line per field, in field order; the C++ test prints the same text for its own record.
    public static string Describe(SaveData d) {
        var sb = new StringBuilder();
        sb.Append("day=").Append(d.day).Append('\n');
        sb.Append("money=").Append(d.money).Append('\n');
        sb.Append("coffeeList=").Append(Join(d.coffeeList)).Append('\n');
        sb.Append("ingrList=").Append(Join(d.ingrList)).Append('\n');
        sb.Append("decoList=").Append(Join(d.decoList)).Append('\n');
        sb.Append("weightDic=").Append(Join(d.weightDic)).Append('\n');
        sb.Append("toolDic=").Append(Join(d.toolDic)).Append('\n');
        sb.Append("cntDic=").Append(Join(d.cntDic)).Append('\n');
        sb.Append("isClear=").Append(d.isClear ? "true" : "false").Append('\n');
        return sb.ToString();
    }

    static SaveData Fresh() {
        var d = new SaveData();
        d.day = 1;
        d.money = 0;
        d.coffeeList = new List<int> { 1000, 1001, 1002 };
        d.ingrList = new List<int> { 35 };
        d.decoList = new List<int>();
        d.cntDic = new SerializeDictionary<int, int>();
        foreach (int no in d.coffeeList) d.cntDic.Add(no, 0);
        d.weightDic = new SerializeDictionary<int, double>();
        foreach (int no in new[] { 1000, 1001, 1002, 1102 }) d.weightDic.Add(no, 10.0);
        d.toolDic = new SerializeDictionary<int, int>();
        for (int id = 100; id <= 105; ++id) d.toolDic.Add(id, 1);
        return d;
    }

    static SaveData Late() {
        var d = Fresh();
        d.day = 412;
        d.money = 9876543;
        for (int page = 1; page <= 4; ++page)
            for (int i = 0; i < 12; ++i) {
                int no = page * 1000 + i;
                if (d.coffeeList.Contains(no)) continue;
                d.coffeeList.Add(no);
                d.cntDic.Add(no, 100);
                d.weightDic.Add(no, 100.0 + i * 0.37);
                if (i % 2 == 0) d.weightDic.Add(no + 100, 12.5 - i * 0.01);
            }
        foreach (int c in new[] { 3, 5, 7, 9, 11, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                   24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40 })
            d.ingrList.Add(c);
        for (int deco = 200; deco <= 217; ++deco) d.decoList.Add(deco);
        for (int id = 100; id <= 104; ++id) d.toolDic[id] = 3;
        d.money = -250;
        d.isClear = true;
        return d;
    }

    // What a reader must tolerate: a null list, a dictionary never filled (no pairs member),
    // a dictionary emptied after use (an empty pairs array), negative and extreme values.
    static SaveData Edge() {
        var d = Fresh();
        d.day = int.MaxValue;
        d.money = int.MinValue;
        d.decoList = null;
        d.ingrList = new List<int>();
        d.toolDic = new SerializeDictionary<int, int>();
        d.cntDic.Clear();
        d.weightDic[1000] = -0.0;
        d.weightDic[1001] = 1e-300;
        d.weightDic[1002] = 0.12;
        return d;
    }

    // Lists that fill their backing arrays exactly (4, 8 and 16 entries): a new player with one
    // drink bought, seven more ingredients and sixteen decorations.
    static SaveData Full() {
        var d = Fresh();
        d.coffeeList.Add(1003);
        d.cntDic.Add(1003, 0);
        d.weightDic.Add(1003, 100.0);
        foreach (int c in new[] { 3, 5, 7, 9, 11, 13, 15 }) d.ingrList.Add(c);
        for (int deco = 200; deco <= 215; ++deco) d.decoList.Add(deco);
        return d;
    }

    static byte[] Write(SaveData d) {
        var stream = new MemoryStream();
        new BinaryFormatter().Serialize(stream, d);
        return stream.ToArray();
    }

    static SaveData Read(byte[] bytes) {
        return (SaveData)new BinaryFormatter().Deserialize(new MemoryStream(bytes));
    }

    public static int Main(string[] args) {
        try {
            switch (args[0]) {
            case "read":
                Console.Write(Describe(Read(File.ReadAllBytes(args[1]))));
                return 0;
            case "write": {
                SaveData d = args[2] == "late" ? Late() : args[2] == "edge" ? Edge()
                             : args[2] == "full" ? Full() : Fresh();
                File.WriteAllBytes(args[1], Write(d));
                Console.Write(Describe(d));
                return 0;
            }
            case "echo":
                File.WriteAllBytes(args[2], Write(Read(File.ReadAllBytes(args[1]))));
                return 0;
            case "bench": {
                SaveData d = Read(File.ReadAllBytes(args[1]));
                int n = int.Parse(args[2]);
                byte[] bytes = Write(d);
                for (int i = 0; i < n / 10 + 1; ++i) Read(Write(d));  // warm the JIT
                var clock = Stopwatch.StartNew();
                for (int i = 0; i < n; ++i) bytes = Write(d);
                double writeNs = clock.Elapsed.TotalMilliseconds * 1e6 / n;
                clock.Restart();
                for (int i = 0; i < n; ++i) Read(bytes);
                double readNs = clock.Elapsed.TotalMilliseconds * 1e6 / n;
                Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
                                                "write_ns={0:F0} read_ns={1:F0} bytes={2}",
                                                writeNs, readNs, bytes.Length));
                return 0;
            }
            }
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: read|write|echo|bench");
        return 2;
    }
}
