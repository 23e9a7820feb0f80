// The catalog's names come from the language table by each record's key.
#include "data/Coffee.h"
#include "data/Ingredient2.h"
#include "ui/LangMngr.h"

std::string Coffee::GetName() const {
    return LangMngr::Get(key);
}
std::string Ingredient2::GetName() const {
    return LangMngr::Get(key);
}
