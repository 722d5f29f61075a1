/*
 * Gives each kind of JSON node its value comparison, its hash and its text form. Arrays and
 * objects do this by calling the same virtual methods on their children, so one call at the root
 * walks the whole tree. Equality and hashing are kept in step: nodes that are equal have equal
 * hashes. Containers own their children through unique_ptr and hand out bare references or
 * pointers, which are valid until the child is replaced or removed. Those children must not be
 * null, because comparing, hashing and printing dereference them unchecked.
 */
#include "client/shell/json/json_element.h"

#include <algorithm>

#include "base/errors.h"
#include "base/format.h"
#include "base/strings.h"

namespace Lightfoot {
namespace {

// The cast comes first, so nodes of different classes are unequal even if they print alike: the
// string "true" does not equal the boolean true.
template <class T>
bool HasSameValue(const T& element, const JsonElement& other) {
    const T* typed = other.As<T>();
    return typed != nullptr && typed->Value == element.Value;
}

size_t HashText(std::string_view text) {
    return std::hash<std::string_view>()(text);
}

/// The form that an element has inside an array or an object.
std::string ToNestedString(const JsonElement& element) {
    // A string's own ToString has no quotes, so they are put back here. An array of the string a
    // and the boolean true thus prints as ["a",true].
    return element.As<JsonString>() ? '"' + element.ToString() + '"' : element.ToString();
}

// A null element is allowed: dynamic_cast passes null through, so a chain of lookups needs no
// check between its steps.
const JsonElement* GetMember(const JsonElement* element, std::string_view key) {
    const auto* object = dynamic_cast<const JsonObject*>(element);
    return object ? object->GetValue(key) : nullptr;
}

}  // namespace

bool JsonNull::Equals(const JsonElement& other) const {
    return other.As<JsonNull>() != nullptr;
}

size_t JsonNull::GetHashCode() const {
    return HashText(ToString());
}

std::string JsonNull::ToString() const {
    return "null";
}

bool JsonBoolean::Equals(const JsonElement& other) const {
    return HasSameValue(*this, other);
}

size_t JsonBoolean::GetHashCode() const {
    return Value ? 1 : 0;
}

std::string JsonBoolean::ToString() const {
    return Value ? "true" : "false";
}

bool JsonNumber::Equals(const JsonElement& other) const {
    return HasSameValue(*this, other);
}

size_t JsonNumber::GetHashCode() const {
    return std::hash<double>()(Value);
}

std::string JsonNumber::ToString() const {
    return Format("{0}", Value);
}

bool JsonString::Equals(const JsonElement& other) const {
    return HasSameValue(*this, other);
}

size_t JsonString::GetHashCode() const {
    return HashText(Value);
}

std::string JsonString::ToString() const {
    return Value;
}

bool JsonArray::Equals(const JsonElement& other) const {
    const auto* array = other.As<JsonArray>();
    // Order matters here, and arrays of different lengths are unequal. The children are compared
    // by value through their own Equals, not by address.
    return array != nullptr &&
           std::ranges::equal(elements, array->elements, [](const auto& a, const auto& b) { return a->Equals(*b); });
}

size_t JsonArray::GetHashCode() const {
    size_t hash = 0;
    for (const auto& element : elements) {
        // XOR starts from 0, so an empty array hashes to 0. Arrays that differ just in order share
        // a hash, and Equals has to tell them apart.
        hash ^= element->GetHashCode();
    }
    return hash;
}

std::string JsonArray::ToString() const {
    std::vector<std::string> texts;
    for (const auto& element : elements) {
        texts.push_back(ToNestedString(*element));
    }
    return '[' + Join(texts, ",") + ']';
}

const JsonElement& JsonArray::Item(int index) const {
    return *elements[CheckIndex(index)];
}

void JsonArray::SetItem(int index, std::unique_ptr<JsonElement> element) {
    // The assignment destroys the node that was held there, so references obtained from Item for
    // this index end here.
    elements[CheckIndex(index)] = std::move(element);
}

int JsonArray::IndexOf(const JsonElement& element) const {
    const auto found = std::ranges::find_if(elements, [&](const auto& held) { return held->Equals(element); });
    return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
}

void JsonArray::Add(std::unique_ptr<JsonElement> element) {
    elements.push_back(std::move(element));
}

void JsonArray::Insert(int index, std::unique_ptr<JsonElement> element) {
    // Inserting at Count() appends. That case is split off because CheckIndex would reject it:
    // with three elements, 0 to 3 are accepted here, but just 0 to 2 elsewhere.
    elements.insert(index == Count() ? elements.end() : elements.begin() + CheckIndex(index), std::move(element));
}

void JsonArray::RemoveAt(int index) {
    elements.erase(elements.begin() + CheckIndex(index));
}

bool JsonArray::Remove(const JsonElement& element) {
    // The argument may be the held node itself, which RemoveAt destroys, so the result is taken
    // from the index and the argument is not touched again.
    const int index = IndexOf(element);
    if (index >= 0) {
        RemoveAt(index);
    }
    return index >= 0;
}

size_t JsonArray::CheckIndex(int index) const {
    // The test is made on the signed value, before the cast, since a negative index would become a
    // huge size_t.
    Require(index >= 0 && index < Count(), "JsonArray index out of range");
    return static_cast<size_t>(index);
}

bool JsonObject::Equals(const JsonElement& other) const {
    const auto* object = other.As<JsonObject>();
    // Keys are unique within an object, so equal counts plus a one-way search are enough. Without
    // the count, {"a":true} would equal an object that also has a "b".
    if (object == nullptr || object->Count() != Count()) {
        return false;
    }
    for (const auto& [key, element] : propertyMap) {
        if (!object->Contains(key, *element)) {
            return false;
        }
    }
    return true;
}

size_t JsonObject::GetHashCode() const {
    size_t hash = 0;
    for (const auto& [key, element] : propertyMap) {
        // XOR gives the same result in any order. Equals ignores the order of the keys, so the
        // hash must ignore it too.
        hash ^= HashText(key) ^ element->GetHashCode();
    }
    return hash;
}

std::string JsonObject::ToString() const {
    std::vector<std::string> texts;
    for (const auto& [key, element] : propertyMap) {
        texts.push_back('"' + key + "\":" + ToNestedString(*element));
    }
    return '{' + Join(texts, ",") + '}';
}

bool JsonObject::Contains(std::string_view key, const JsonElement& element) const {
    const JsonElement* held = GetValue(key);
    return held != nullptr && held->Equals(element);
}

const JsonElement* JsonObject::GetValue(std::string_view key) const {
    // Find gives the address of the owning pointer, or null for an absent key. The caller receives
    // the bare node and does not own it.
    const auto* element = propertyMap.Find(key);
    return element ? element->get() : nullptr;
}

const JsonElement* JsonObject::GetValue(std::string_view key1, std::string_view key2) const {
    return GetMember(GetValue(key1), key2);
}

const JsonElement* JsonObject::GetValue(std::string_view key1, std::string_view key2, std::string_view key3) const {
    return GetMember(GetValue(key1, key2), key3);
}

const JsonArray* JsonObject::GetArrayValue(std::string_view key1, std::string_view key2) const {
    // Null covers three cases: a missing step, a step that is not an object, and a final value
    // that is not an array.
    return dynamic_cast<const JsonArray*>(GetValue(key1, key2));
}

void JsonObject::Add(std::string key, std::unique_ptr<JsonElement> element) {
    propertyMap.Add(std::move(key), std::move(element));
}

bool JsonObject::Remove(std::string_view key) {
    return propertyMap.Remove(key);
}

}  // namespace Lightfoot
