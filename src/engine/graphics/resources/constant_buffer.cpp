/*
 * Keeps constant data in memory and uploads it to a GL uniform buffer when a block is prepared.
 * SetData only notes that an upload is due, so several calls between two draws cost one upload.
 */
#include "engine/graphics/resources/constant_buffer.h"

#include "engine/graphics/device/device.h"

namespace Vellum {

ConstantBuffer::~ConstantBuffer() {
    // The name stays 0 until the first PrepareForBlock, so a buffer that was never prepared has
    // nothing to delete.
    if (deviceName != 0) {
        glDeleteBuffers(1, &deviceName);
        Device::Charge(deviceBytes, 0);
    }
}

ConstantBuffer& ConstantBuffer::GetEmpty() {
    static Handle<ConstantBuffer> empty;
    if (!empty) {
        empty = Object::Create<ConstantBuffer>();
    }
    return *empty;
}

void ConstantBuffer::SetData(ByteSpan bytes) {
    data.assign(bytes.begin(), bytes.end());
    needsUpload = true;
    SetMemorySize(data.capacity());
}

uint32_t ConstantBuffer::PrepareForBlock(size_t blockSize) {
    if (deviceName == 0) {
        glGenBuffers(1, &deviceName);
    }
    // Unchanged data is uploaded again if the block outgrows the buffer: 20 bytes for a block of
    // 64 are first lengthened to 64.
    if (std::exchange(needsUpload, false) || deviceBytes < blockSize) {
        // A buffer that is shorter than its block may not be drawn with.
        data.resize(std::max(data.size(), blockSize));
        glBindBuffer(GL_UNIFORM_BUFFER, deviceName);
        glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_DYNAMIC_DRAW);
        Device::Charge(deviceBytes, data.size());
    }
    return deviceName;
}

}  // namespace Vellum
