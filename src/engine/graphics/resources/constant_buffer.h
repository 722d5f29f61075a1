#pragma once

#include "base/bytes.h"
#include "engine/assets/asset.h"

namespace Vellum {

/// The bytes of a shader's uniform block, in std140 layout. It is bound by the block's name, like any other property.
/// What lies beyond the data reads as zero.
class ConstantBuffer : public Asset {
    VELLUM_CLASS(ConstantBuffer, Asset)
public:
    ~ConstantBuffer() override;

    /// What a block reads while no buffer is set for it.
    static ConstantBuffer& GetEmpty();

    void SetData(ByteSpan bytes);

    template <class Element>
    void SetElements(std::span<const Element> elements) {
        SetData({reinterpret_cast<const uint8_t*>(elements.data()), elements.size_bytes()});
    }

    /// For the device: brings its copy up to date, at least as large as the block, and returns its name.
    uint32_t PrepareForBlock(size_t blockSize);

private:
    Bytes data;
    bool needsUpload = false;
    uint32_t deviceName = 0;
    size_t deviceBytes = 0;
};

}  // namespace Vellum
