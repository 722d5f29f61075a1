/*
 * Keeps the emoji table and the pool of parse handles that interface texts share. A text takes a
 * handle, has its markup parsed into it, and then asks about single glyphs by their index until it
 * gives the handle back. The pool is part of the state reset at game stop, while the table
 * outlives it.
 */
#include "client/widgets/emoji/emoji_text_util.h"

#include "base/state_text.h"
#include "engine/ui/widgets/text.h"

namespace Lightfoot {
namespace {

/// Long emoji are kept from wrapping in a column of this height, which no chat line reaches.
constexpr float kPaddingHeight = 99999.0f;

// Holds idle handles only; one in use belongs to its text, so a reset does not touch it.
struct State {
    std::vector<std::unique_ptr<EmojiTextHandle>> handlePool;
};

State state;
// The service counts as being at rest once no handle waits in the pool.
const Base::ServiceStates::Entry entry{"EmojiTextUtil", state, [] { return state.handlePool.empty(); }};

/// Outside the state: the table stays until it is built again, also through a restart.
EmojiLookup emojiLookup;

}  // namespace

void EmojiTextUtil::OnGameStop() {
    state = {};
}

void EmojiTextUtil::BuildEmojiLookUp(std::span<const EmojiInfo> rows) {
    // Texts already parsed keep their records from the old table until they are parsed again.
    emojiLookup.Build(rows);
}

const EmojiLookup& EmojiTextUtil::GetLookup() {
    return emojiLookup;
}

std::u16string EmojiTextUtil::ParseText(std::u16string_view content, const Setting& setting, EmojiTextHandle* handle) {
    if (!handle) {
        return std::u16string(content);
    }
    EmojiTextSetting core{.emojiScale = setting.emojiScale,
                          .bigEmojiScale = setting.bigEmojiScale,
                          .longEmojiScale = setting.longEmojiScale,
                          .sizeTag = EmojiSizeTag::TwoDigits,
                          .paddingExtents = Vector2{setting.workingRowWidth, kPaddingHeight}};
    if (setting.text) {
        // Taking the text's own settings lets the parse measure with the text's font and spacing.
        // The extents are replaced by the working width and the tall column, so the present size
        // of the rectangle has no say.
        core.layout = setting.text->GetGenerationSettings({setting.workingRowWidth, kPaddingHeight});
    }
    // Set after the block above, which overwrites the whole layout and would undo both values.
    core.layout.fontSize = setting.fontSize;
    core.layout.glyphMode = GlyphMode::Compact;
    handle->ParseText(content, emojiLookup, core);
    return handle->GetText();
}

std::unique_ptr<EmojiTextHandle> EmojiTextUtil::AllocEmojiTextHandle() {
    if (state.handlePool.empty()) {
        return std::make_unique<EmojiTextHandle>();
    }
    // The last handle released is the first taken, so no other entry has to move.
    std::unique_ptr<EmojiTextHandle> handle = std::move(state.handlePool.back());
    state.handlePool.pop_back();
    return handle;
}

void EmojiTextUtil::ReleaseEmojiTextHandle(std::unique_ptr<EmojiTextHandle> handle) {
    if (handle) {
        // Cleared on the way in, so that handles from the pool are as empty as new ones and need
        // no further step when taken.
        handle->Clear();
        state.handlePool.push_back(std::move(handle));
    }
}

const EmojiInfo* EmojiTextUtil::TryGetEmojiInfo(const EmojiTextHandle& handle, int index) {
    return handle.TryGetEmojiInfo(index);
}

std::optional<int> EmojiTextUtil::TryGetButtonIndex(const EmojiTextHandle& handle, int index) {
    return handle.GetCharInfo(index).buttonIndex;
}

std::optional<int> EmojiTextUtil::TryGetUnderLineIndex(const EmojiTextHandle& handle, int index) {
    return handle.GetCharInfo(index).lineIndex;
}

bool EmojiTextUtil::IsFlash(const EmojiTextHandle& handle, int index) {
    return handle.GetCharInfo(index).isFlash;
}

bool EmojiTextUtil::HasEmoji(const EmojiTextHandle* handle) {
    // Null counts as having no emoji, so texts may ask before they get a handle or after they
    // return it.
    return handle && handle->HasEmoji();
}

std::vector<int> EmojiTextUtil::GetEmojiIndex(const EmojiTextHandle& handle) {
    return handle.GetEmojiIndex();
}

bool EmojiTextUtil::IsSameLine(const EmojiTextHandle& handle, const TextGenerator& generator, int index,
                               int otherIndex) {
    return handle.IsSameLine(generator, index, otherIndex);
}

int EmojiTextUtil::GetPooledHandleCount() {
    return static_cast<int>(state.handlePool.size());
}

}  // namespace Lightfoot
