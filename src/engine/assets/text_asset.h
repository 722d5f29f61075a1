#pragma once

#include <string_view>

#include "base/bytes.h"
#include "engine/assets/asset.h"

namespace Vellum {

/// The content of a file, as it stands.
class TextAsset final : public Asset {
    VELLUM_CLASS(TextAsset, Asset)
public:
    TextAsset() = default;
    explicit TextAsset(Bytes content);

    const Bytes& GetBytes() const { return bytes; }

    /// The bytes as UTF-8, without a byte order mark.
    std::string_view GetText() const;

private:
    void Fields(FieldArchive& archive) override;

    Bytes bytes;
};

}  // namespace Vellum
