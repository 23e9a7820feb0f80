/*
 * Fills a catalog ingredient from its JSON record, one field after another, handing the record's
 * path along for error messages.
 */
#include "data/Ingredient2.h"

#include "data/CatalogFields.h"

void Ingredient2::FromJson(const nlohmann::json& json, Ingredient2& out, const std::string& path) {
    RequiredField(json, path, "id", out.id);
    RequiredField(json, path, "type", out.type);
    RequiredField(json, path, "key", out.key);
    RequiredField(json, path, "price", out.price);
    RequiredField(json, path, "unlock", out.unlock);
}
