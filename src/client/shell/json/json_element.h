#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"

namespace Lightfoot {

/// A node of the tree that JsonConvert reads. Each node owns its children.
class JsonElement {
public:
    virtual ~JsonElement() = default;

    /// By value, and false for a node of another class.
    virtual bool Equals(const JsonElement& other) const = 0;
    virtual size_t GetHashCode() const = 0;
    virtual std::string ToString() const = 0;

    /// Null when the node is of another class.
    template <class T>
    const T* As() const {
        return dynamic_cast<const T*>(this);
    }
};

class JsonNull final : public JsonElement {
public:
    bool Equals(const JsonElement& other) const override;
    size_t GetHashCode() const override;
    std::string ToString() const override;
};

class JsonBoolean final : public JsonElement {
public:
    explicit JsonBoolean(bool value) : Value(value) {}

    bool Equals(const JsonElement& other) const override;
    size_t GetHashCode() const override;
    std::string ToString() const override;

    bool Value;
};

class JsonNumber final : public JsonElement {
public:
    explicit JsonNumber(double value) : Value(value) {}

    bool Equals(const JsonElement& other) const override;
    size_t GetHashCode() const override;
    std::string ToString() const override;

    double Value;
};

/// The text exactly as it stood between the quotes: escapes are not decoded.
class JsonString final : public JsonElement {
public:
    explicit JsonString(std::string value) : Value(std::move(value)) {}

    bool Equals(const JsonElement& other) const override;
    size_t GetHashCode() const override;

    /// Without quotes.
    std::string ToString() const override;

    std::string Value;
};

/// A list of nodes. An index out of range throws.
class JsonArray final : public JsonElement {
public:
    bool Equals(const JsonElement& other) const override;
    size_t GetHashCode() const override;
    std::string ToString() const override;

    int Count() const { return static_cast<int>(elements.size()); }
    const JsonElement& Item(int index) const;
    void SetItem(int index, std::unique_ptr<JsonElement> element);

    /// Of the first equal element, or -1.
    int IndexOf(const JsonElement& element) const;
    bool Contains(const JsonElement& element) const { return IndexOf(element) >= 0; }

    void Add(std::unique_ptr<JsonElement> element);
    void Insert(int index, std::unique_ptr<JsonElement> element);
    void RemoveAt(int index);
    bool Remove(const JsonElement& element);
    void Clear() { elements.clear(); }

    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

private:
    size_t CheckIndex(int index) const;

    std::vector<std::unique_ptr<JsonElement>> elements;
};

/// Nodes by key, in the order in which they were added.
class JsonObject final : public JsonElement {
public:
    bool Equals(const JsonElement& other) const override;
    size_t GetHashCode() const override;
    std::string ToString() const override;

    int Count() const { return static_cast<int>(propertyMap.size()); }
    bool ContainsKey(std::string_view key) const { return GetValue(key) != nullptr; }
    bool Contains(std::string_view key, const JsonElement& element) const;

    /// Follows the keys through nested objects. Null when a step is missing or is not an object.
    const JsonElement* GetValue(std::string_view key) const;
    const JsonElement* GetValue(std::string_view key1, std::string_view key2) const;
    const JsonElement* GetValue(std::string_view key1, std::string_view key2, std::string_view key3) const;
    const JsonArray* GetArrayValue(std::string_view key1, std::string_view key2) const;

    /// Throws when the key is present already.
    void Add(std::string key, std::unique_ptr<JsonElement> element);
    bool Remove(std::string_view key);
    void Clear() { propertyMap.Clear(); }

    auto begin() const { return propertyMap.begin(); }
    auto end() const { return propertyMap.end(); }

private:
    OrderedMap<std::string, std::unique_ptr<JsonElement>> propertyMap;
};

}  // namespace Lightfoot
