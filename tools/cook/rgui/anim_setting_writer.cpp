/*
 * Cooks each list of clip slots into finished bytes as it is added, and keeps them until the
 * section is written. Add returns the table's position, and Write keeps that order, so an index
 * handed out earlier stays valid.
 */
#include "cook/rgui/anim_setting_writer.h"

#include "cook/rgui/rgui_record_writer.h"

namespace Lightfoot::Cook {
namespace {

/// A slot as a source gives it.
struct SlotSource {
    std::string clipBundle;
    std::string clipAsset;
    std::string overrideBundle;
    std::string overrideAsset;
    float length = 0.0f;
};

void Fields(FieldArchive& archive, SlotSource& slot) {
    archive.Value("clipBundle", slot.clipBundle);
    archive.Value("clipAsset", slot.clipAsset);
    archive.Value("overrideBundle", slot.overrideBundle);
    archive.Value("overrideAsset", slot.overrideAsset);
    archive.Value("length", slot.length);
}

}  // namespace

int32_t AnimSettingWriter::Add(const FieldValue& settings, const std::string& field, RGUIRecordWriter& record) {
    std::vector<SlotSource> slots;
    record.Read(settings, field, slots);
    // At most 255 slots pass. The check comes before any name is added to the file.
    if (!std::in_range<uint8_t>(slots.size())) {
        record.Fail(field, "has too many clips");
    }
    RGUIActorAnimControllerSettingDataPool::ControllerSettingItem setting;
    for (const SlotSource& slot : slots) {
        // The slot keeps what AddName returns for each text, so the texts themselves stay out of
        // the table.
        setting.overrideClipItems.push_back({record.file.AddName(slot.clipBundle), record.file.AddName(slot.clipAsset),
                                             record.file.AddName(slot.overrideBundle),
                                             record.file.AddName(slot.overrideAsset), slot.length});
    }
    ByteWriter table;
    RecordWriter(table).Value({}, setting);
    tables.push_back(table.TakeBytes());
    // The new table is the last one, so the first call returns 0.
    return CountOf(tables) - 1;
}

void AnimSettingWriter::Write(ByteWriter& section) const {
    // The count goes first, and the tables follow without separators.
    section.Write<int32_t>(CountOf(tables));
    for (const Bytes& table : tables) {
        section.WriteBytes(table);
    }
}

}  // namespace Lightfoot::Cook
