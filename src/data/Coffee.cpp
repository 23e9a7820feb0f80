/*
 * Reads one menu item from its catalog record field by field, passing the record's path along with
 * each so an error can name both.
 */
#include "data/Coffee.h"

#include "data/CatalogFields.h"

void Coffee::FromJson(const nlohmann::json& json, Coffee& out, const std::string& path) {
    RequiredField(json, path, "no", out.no);
    RequiredField(json, path, "key", out.key);
    RequiredField(json, path, "weight", out.weight);
    RequiredField(json, path, "price", out.price);
    RequiredField(json, path, "type", out.type);
    RequiredField(json, path, "listHot", out.listHot);
    RequiredField(json, path, "listIce", out.listIce);
}
