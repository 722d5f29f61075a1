#include "client/render/frame/object_names.h"

#include "engine/scene/object.h"

namespace Lightfoot {
namespace {

constexpr size_t kCapacity = 1024;

/// By instance id.
std::unordered_map<int32_t, std::string> names;

}  // namespace

std::string ObjectNames::GetObjectName(const Object& object) {
    std::string name = names.try_emplace(object.GetInstanceId(), object.GetName()).first->second;
    if (names.size() == kCapacity) {
        names.clear();
    }
    return name;
}

void ObjectNames::SetObjectName(Object& object, std::string_view name) {
    // Most objects are renamed as the pool hands them out, while nothing has asked for a name: then there is no entry
    // to look for, nor a key to hash.
    if (!names.empty()) {
        if (const auto cached = names.find(object.GetInstanceId()); cached != names.end()) {
            cached->second = name;
        }
    }
    object.SetName(name);
}

}  // namespace Lightfoot
