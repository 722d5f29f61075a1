/*
 * Copies the chain of bases into each class description, which makes a test for kinship one array
 * lookup, and keeps the table that finds classes by name.
 */
#include "engine/scene/object_class.h"

#include <unordered_map>

#include "base/errors.h"

namespace Vellum {
namespace {

std::unordered_map<std::string_view, const ObjectClass*> classesByName;

}  // namespace

ObjectClass::ObjectClass(std::string_view name, const ObjectClass* base, Factory factory)
    : name(name), factory(factory) {
    if (base) {
        depth = base->depth + 1;
        lineage = base->lineage;
    }
    // Checked before the write below: twelve slots allow depths 0 to 11, so depth 12 would write
    // past the end.
    Require(depth < kMaxDepth, "The class has too many bases");
    lineage[depth] = this;
}

void ClassRegistry::Register(const ObjectClass& objectClass) {
    const auto entry = classesByName.try_emplace(objectClass.GetName(), &objectClass).first;
    Require(entry->second == &objectClass, "Two classes have the same name");
}

const ObjectClass* ClassRegistry::Find(std::string_view name) {
    const auto entry = classesByName.find(name);
    return entry != classesByName.end() ? entry->second : nullptr;
}

}  // namespace Vellum
