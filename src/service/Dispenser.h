// The drink dispenser: whether it pours, and what stands under its spout.
#pragma once

#include <optional>
#include <string>

class Dispenser {
public:
    bool Pouring() const { return m_isPouring; }
    void SetPouring(bool v) { m_isPouring = v; }
    // The serving cup's object name or "Steam"; none when the spout is free.
    const std::optional<std::string>& LayedObj() const { return m_LayedObj; }
    void SetLayedObj(std::optional<std::string> name) { m_LayedObj = std::move(name); }

private:
    bool m_isPouring = false;
    std::optional<std::string> m_LayedObj;
};
