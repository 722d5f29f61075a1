#pragma once

#include "engine/assets/field_value.h"
#include "engine/scene/field_archive.h"

namespace Vellum {

/// Turns the fields that it is shown into a tree. Handles are left null, for the caller to replace with references.
/// Any thread may use it on plain records.
class FieldWriter final : public FieldArchive {
public:
    /// The tree of a record that has a free Fields function, or of any single value, such as a vector.
    template <class T>
    static FieldValue Write(T value) {
        FieldWriter writer;
        writer.Value("value", value);
        return writer.TakeFields().Take("value");
    }

    /// The record of all that was shown.
    FieldValue TakeFields() { return std::move(open.front()); }

    bool IsLoading() const override { return false; }
    void Fail(std::string_view name, std::string_view cause) override;

private:
    void Bool(std::string_view name, bool& value) override;
    void Integer(std::string_view name, int64_t& value) override;
    void Double(std::string_view name, double& value) override;
    void Floats(std::string_view name, std::span<float> values) override;
    void Text(std::string_view name, std::string& value) override;
    void Blob(std::string_view name, Bytes& value) override;
    void SharedBlob(std::string_view name, SharedBytes& value) override;
    void Reference(std::string_view name, Object*& target, const ObjectClass& wanted) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void EndArray() override;

    void Put(std::string_view name, FieldValue value);
    void Open(std::string_view name, FieldValue container);
    void Close();

    // The records and arrays that are being filled, outermost first, and the names of all but the outermost.
    std::vector<FieldValue> open = std::vector<FieldValue>(1, FieldValue::Record());
    std::vector<std::string> openNames;
};

}  // namespace Vellum
