/*
 * Names the fields of an emoji row and of the two table assets for the archive. Both assets pass
 * their members to one TableFields, which keeps their layouts the same: a field added there has to
 * be supplied by both.
 */
#include "client/shell/ui_data/emoji_table.h"

#include "engine/scene/field_archive.h"

namespace Lightfoot {

void Fields(FieldArchive& archive, EmojiInfo& emoji) {
    archive.Value("x", emoji.x);
    archive.Value("y", emoji.y);
    archive.Value("size_x", emoji.size_x);
    archive.Value("size_y", emoji.size_y);
    archive.Value("emojiCount", emoji.emojiCount);
    archive.Value("advanced", emoji.advanced);
    archive.Value("key", emoji.key);
}

namespace {

void TableFields(FieldArchive& archive, int& emojiCount, std::vector<EmojiInfo>& rows) {
    archive.Value("emojiCount", emojiCount);
    archive.Value("emojiInfoTabs", rows);
}

}  // namespace

void EmojiTableObject::Fields(FieldArchive& archive) {
    TableFields(archive, emojiCount, emojiInfoTabs);
}

void RGUIEmojiTableObject::Fields(FieldArchive& archive) {
    TableFields(archive, emojiCount, emojiInfoTabs);
}

}  // namespace Lightfoot
