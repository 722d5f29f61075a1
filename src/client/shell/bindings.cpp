#include "client/shell/bindings.h"

#include <lua.hpp>

#include "client/shell/events/event_dispatcher.h"
#include "client/shell/events/signal.h"
#include "client/shell/io/files_utility.h"
#include "client/shell/io/util_vellum.h"
#include "client/shell/json/json_element.h"
#include "client/shell/objects/animator_utility.h"
#include "client/shell/objects/asset_id.h"
#include "client/shell/objects/game_layers.h"
#include "client/shell/objects/object_extensions.h"
#include "client/shell/text/text_utilities.h"
#include "engine/animation/animator/animator.h"
#include "engine/graphics/resources/texture.h"
#include "script/script_registry.h"

namespace Lightfoot {

template <>
struct ScriptConvert<NamedLayer> : ScriptConvert<int> {};

template <>
struct ScriptConvert<UtilVellum::CachedValue> {
    static constexpr ScriptType kType = ScriptConvert<ScriptValue>::kType;

    static UtilVellum::CachedValue Read(ScriptStack& stack, int index) {
        switch (lua_type(stack.GetLua(), index)) {
            case LUA_TBOOLEAN:
                return stack.ReadBoolean(index);
            case LUA_TNUMBER:
                return stack.ReadNumber(index);
            case LUA_TSTRING:
                return stack.Read<std::string>(index);
            default:
                return stack.Read<ScriptValue>(index);
        }
    }

    static void Push(ScriptStack& stack, const UtilVellum::CachedValue& value) {
        std::visit([&](const auto& held) { stack.Push(held); }, value);
    }
};

namespace {

void BindAnimatorUtility(ScriptRegistry& registry) {
    registry.StaticClass("AnimatorUtility")
        .Static("HasState", &AnimatorUtility::HasState)
        .Static("CrossFadeInFixedTime", &AnimatorUtility::CrossFadeInFixedTime)
        .Static("Play", &AnimatorUtility::Play)
        .Static("SetLayerWeight", &AnimatorUtility::SetLayerWeight)
        .Static("GetFloat", &AnimatorUtility::GetFloat)
        .Static("GetBool", &AnimatorUtility::GetBool)
        .Static("GetInteger", &AnimatorUtility::GetInteger)
        .Static("SetFloat", &AnimatorUtility::SetFloat)
        .Static("SetBool", &AnimatorUtility::SetBool)
        .Static("SetInteger", &AnimatorUtility::SetInteger)
        .Static("SetTrigger", &AnimatorUtility::SetTrigger)
        .Static("ResetTrigger", &AnimatorUtility::ResetTrigger);
}

void BindLayers(ScriptRegistry& registry) {
    registry.StaticClass("GameLayers")
        .Field("Default", &GameLayers::Default)
        .Field("Clickable", &GameLayers::Clickable)
        .Field("MainRole", &GameLayers::MainRole)
        .Field("Role", &GameLayers::Role)
        .Field("UI3D", &GameLayers::UI3D)
        .Field("UI3DEffect", &GameLayers::UI3DEffect)
        .Field("UIEffect1", &GameLayers::UIEffect1)
        .Field("UI3DTerrain", &GameLayers::UI3DTerrain)
        .Field("UIScene", &GameLayers::UIScene)
        .Field("CastShadow", &GameLayers::CastShadow)
        .Field("Invisible", &GameLayers::Invisible)
        .Field("Road", &GameLayers::Road)
        .Field("AreaType", &GameLayers::AreaType);
}

void BindTransfers(ScriptRegistry& registry) {
    registry.StaticClass("UtilVellum")
        .Static("CacheData", &UtilVellum::CacheData)
        .Static("GetCacheData", &UtilVellum::GetCacheData)
        .Static("RequestGet", &UtilVellum::RequestGet)
        .Static("RequestGet", [](const std::string& url, int timeout) { UtilVellum::RequestGet(url, {}, timeout); })
        .Static("RequestPost", &UtilVellum::RequestPost)
        .Static("RequestPost", [](const std::string& url, const std::string& text,
                                  int timeout) { UtilVellum::RequestPost(url, text, {}, timeout); })
        .Static("RequestPostWWWForm", &UtilVellum::RequestPostWWWForm)
        .Static("RequestPostWWWForm", [](const std::string& url, const HttpForm& form,
                                         int timeout) { UtilVellum::RequestPostWWWForm(url, form, {}, timeout); })
        .Static("Download", &UtilVellum::Download)
        .Static("Upload", &UtilVellum::Upload)
        // It reads from the file cache of a mini-game host, and so finds nothing here.
        .Static("LoadHeadRawImage", [](std::string_view, const ScriptFunction&) { return Handle<Texture2D>(); })
        .Static("Base64StringToTexture", &UtilVellum::Base64StringToTexture)
        .Static("SHA256WithRSA", &UtilVellum::SHA256WithRSA);
    registry.Class<HttpForm>("Vellum.HttpForm")
        .Constructor<>()
        .Method("AddField", &HttpForm::AddField)
        .Method("AddBinaryData", &HttpForm::AddBinaryData);
    registry.StaticClass("StreamingAssets").Static("ReadAllText", &StreamingAssets::ReadAllText);
}

void BindText(ScriptRegistry& registry) {
    registry.StaticClass("MD5")
        .Static("GetMD5FromString", &MD5::GetMD5FromString)
        .Static("GetMD5FromFile", &MD5::GetMD5FromFile);
    registry.StaticClass("MD52").Static("GetMD5", &MD52::GetMD5);
    registry.StaticClass("StringUtil")
        .Static("GetCharacterCount", &StringUtil::GetCharacterCount)
        .Static("FromBase64String", &StringUtil::FromBase64String);
}

void BindObjects(ScriptRegistry& registry) {
    registry.Extend<Transform>()
        .Method("SetPosition", &Korbelt::TransformExtensions::SetPosition)
        .Method("SetLocalPosition", &Korbelt::TransformExtensions::SetLocalPosition)
        .Method("SetLocalScale", &Korbelt::TransformExtensions::SetLocalScale)
        .Method("SetRotation", &TransformExtensions::SetRotation);
    registry.Class<AssetID>("AssetID")
        .Static("New", [](const std::string& bundle, const std::string& asset) { return AssetID{bundle, asset}; })
        .Field("Empty", &AssetID::Empty)
        .ReadOnlyField("BundleName", &AssetID::bundleName)
        .ReadOnlyField("AssetName", &AssetID::assetName)
        .Property("IsEmpty", &AssetID::IsEmpty)
        .Method("Equals", &AssetID::operator==)
        .Method("ToString", &AssetID::ToString);
}

void BindEvents(ScriptRegistry& registry) {
    registry.Class<Korbelt::SignalHandle>("Korbelt.SignalHandle").Method("Dispose", &Korbelt::SignalHandle::Dispose);
    registry.Class<EventDispatcher, Behaviour>("EventDispatcher")
        .StaticProperty("Instance", &EventDispatcher::Instance)
        .Field("EnableGameObjAttachFunc", &EventDispatcher::EnableGameObjAttachFunc)
        .Field("DisableGameObjAttachFunc", &EventDispatcher::DisableGameObjAttachFunc)
        .Field("DestroyGameObjAttachFunc", &EventDispatcher::DestroyGameObjAttachFunc)
        .Field("ProjectileSingleEffectFunc", &EventDispatcher::ProjectileSingleEffectFunc)
        .Field("UIMouseClickEffectFunc", &EventDispatcher::UIMouseClickEffectFunc);
}

/// A node that keeps the tree of `owner` alive for as long as a script holds it.
std::shared_ptr<JsonElement> ShareNode(const std::shared_ptr<JsonElement>& owner, const JsonElement* node) {
    return {owner, const_cast<JsonElement*>(node)};
}

std::shared_ptr<JsonElement> FollowKeys(const std::shared_ptr<JsonElement>& root, const ScriptRest<std::string>& keys) {
    const JsonElement* node = root.get();
    for (const std::string& key : keys) {
        const auto* object = dynamic_cast<const JsonObject*>(node);
        node = object ? object->GetValue(key) : nullptr;
    }
    return ShareNode(root, node);
}

std::shared_ptr<JsonElement> GetItem(const std::shared_ptr<JsonArray>& array, int index) {
    Require(array != nullptr, "JsonArray expected, got nil");
    return ShareNode(array, &array->Item(index));
}

/// Scripts read the query answer through these.
void BindJson(ScriptRegistry& registry) {
    registry.Class<JsonElement>("JsonElement")
        .Method("Equals", &JsonElement::Equals)
        .Method("ToString", &JsonElement::ToString);
    registry.Class<JsonObject, JsonElement>("JsonObject")
        .Property("Count", &JsonObject::Count)
        .Method("ContainsKey", &JsonObject::ContainsKey)
        .Static("GetValue", &FollowKeys);
    registry.Class<JsonArray, JsonElement>("JsonArray").Property("Count", &JsonArray::Count).Static("Item", &GetItem);
    registry.Class<JsonString, JsonElement>("JsonString").Field("Value", &JsonString::Value);
    registry.Class<JsonNumber, JsonElement>("JsonNumber").Field("Value", &JsonNumber::Value);
    registry.Class<JsonBoolean, JsonElement>("JsonBoolean").Field("Value", &JsonBoolean::Value);
    registry.Class<JsonNull, JsonElement>("JsonNull");
}

}  // namespace

void BindShell(ScriptRegistry& registry) {
    BindLayers(registry);
    BindAnimatorUtility(registry);
    BindTransfers(registry);
    BindText(registry);
    BindObjects(registry);
    BindEvents(registry);
    BindJson(registry);
}

}  // namespace Lightfoot
