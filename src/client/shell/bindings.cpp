/*
 * Declares the shell's services, constants, objects and JSON nodes to scripts through a
 * ScriptRegistry. BindShell runs one function for each theme, and each of them chains
 * registrations on a class, where a Describe follows the entry that it explains. The quoted names
 * are what scripts use, so changing one breaks scripts, while a C++ name can change freely. The
 * conversions at the top carry layers and cached values between C++ and Lua, and the helpers ahead
 * of BindJson hand out parts of a JSON tree.
 */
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

// Inherits the conversion of int, so a layer crosses as a bare index. This specialisation and the
// next must stand before the first use that would instantiate the template for their types, hence
// their place ahead of the Bind functions.
template <>
struct ScriptConvert<NamedLayer> : ScriptConvert<int> {};

// Carries a value whose type is known only at run time. Booleans, numbers and texts become plain
// C++ values that need no Lua state; anything else is held as a ScriptValue.
template <>
struct ScriptConvert<UtilVellum::CachedValue> {
    static constexpr ScriptType kType = ScriptConvert<ScriptValue>::kType;

    static UtilVellum::CachedValue Read(ScriptStack& stack, int index) {
        // lua_type gives the actual type and converts nothing: the text "12" stays a text and the
        // number 12 a number, where lua_isstring would accept both.
        switch (lua_type(stack.GetLua(), index)) {
            case LUA_TBOOLEAN:
                return stack.ReadBoolean(index);
            case LUA_TNUMBER:
                return stack.ReadNumber(index);
            case LUA_TSTRING:
                return stack.Read<std::string>(index);
            // Tables, functions, userdata and nil come here, and so does an index past the last
            // argument, for which lua_type gives LUA_TNONE.
            default:
                return stack.Read<ScriptValue>(index);
        }
    }

    static void Push(ScriptStack& stack, const UtilVellum::CachedValue& value) {
        // The generic lambda is compiled for each alternative of the variant, so a type added to
        // CachedValue needs a Push that takes it, and a branch in Read if scripts are to supply
        // it.
        std::visit([&](const auto& held) { stack.Push(held); }, value);
    }
};

namespace {

// Entries are given by the bare address of a function, which is clear only while the function has
// no overloads; a second Play in AnimatorUtility would have to be chosen here by a cast or a
// lambda.
void BindAnimatorUtility(ScriptRegistry& registry) {
    registry.StaticClass("AnimatorUtility")
        .Describe(
            "Animator calls for scripts, which do nothing, or give 0 or false, for a missing animator, state or "
            "parameter.")
        .Static("HasState", &AnimatorUtility::HasState)
        .Describe("whether a layer of the animator holds the state of a name's hash.")
        .Static("CrossFadeInFixedTime", &AnimatorUtility::CrossFadeInFixedTime)
        .Describe("cross-fades to the named state over a duration in seconds.")
        .Static("Play", &AnimatorUtility::Play)
        .Describe("plays the named state on a layer from a normalised time.")
        .Static("SetLayerWeight", &AnimatorUtility::SetLayerWeight)
        .Describe("sets the weight of the first layer that holds the named state.")
        .Static("GetFloat", &AnimatorUtility::GetFloat)
        .Describe("the named number parameter, or 0.")
        .Static("GetBool", &AnimatorUtility::GetBool)
        .Describe("the named boolean parameter, or false.")
        .Static("GetInteger", &AnimatorUtility::GetInteger)
        .Describe("the named whole-number parameter, or 0.")
        .Static("SetFloat", &AnimatorUtility::SetFloat)
        .Describe("sets the named number parameter.")
        .Static("SetBool", &AnimatorUtility::SetBool)
        .Describe("sets the named boolean parameter.")
        .Static("SetInteger", &AnimatorUtility::SetInteger)
        .Describe("sets the named whole-number parameter.")
        .Static("SetTrigger", &AnimatorUtility::SetTrigger)
        .Describe("sets the named trigger.")
        .Static("ResetTrigger", &AnimatorUtility::ResetTrigger)
        .Describe("resets the named trigger.");
}

// A script should test for -1 before it builds a mask: in Lua, 1 << -1 shifts right by one and
// gives 0, a mask without layers, while an index of 8 would give 256.
void BindLayers(ScriptRegistry& registry) {
    registry.StaticClass("GameLayers")
        .Describe(
            "The game's layers by index, for masks such as 1 << GameLayers.Role; -1 for a name that the engine does "
            "not know.")
        .Field("Default", &GameLayers::Default)
        .Describe("always 0, the engine's default layer.")
        .Field("Clickable", &GameLayers::Clickable)
        .Describe("the index of the layer \"Clickable\".")
        .Field("MainRole", &GameLayers::MainRole)
        .Describe("the index of the layer \"MainRole\".")
        .Field("Role", &GameLayers::Role)
        .Describe("the index of the layer \"Role\".")
        .Field("UI3D", &GameLayers::UI3D)
        .Describe("the index of the layer \"UI3D\".")
        .Field("UI3DEffect", &GameLayers::UI3DEffect)
        .Describe("the index of the layer \"UI3DEffect\".")
        .Field("UIEffect1", &GameLayers::UIEffect1)
        .Describe("the index of the layer \"UIEffect1\".")
        .Field("UI3DTerrain", &GameLayers::UI3DTerrain)
        .Describe("the index of the layer \"UI3DTerrain\".")
        .Field("UIScene", &GameLayers::UIScene)
        .Describe("the index of the layer \"UIScene\".")
        .Field("CastShadow", &GameLayers::CastShadow)
        .Describe("the index of the layer \"CastShadow\".")
        .Field("Invisible", &GameLayers::Invisible)
        .Describe("the index of the layer \"Invisible\".")
        .Field("Road", &GameLayers::Road)
        .Describe("the index of the layer \"Road\".")
        .Field("AreaType", &GameLayers::AreaType)
        .Describe("the index of the layer \"AreaType\".");
}

// RequestGet, RequestPost and RequestPostWWWForm are each registered twice under one name: with a
// callback ahead of the timeout, and as a lambda without it that passes an empty function on.
// RequestGet(url, 10) thus needs no nil in the middle. LoadHeadRawImage ignores its arguments and
// never calls the function it is given, so a script has only the nil result to go by.
void BindTransfers(ScriptRegistry& registry) {
    registry.StaticClass("UtilVellum")
        .Describe(
            "Plain HTTP, file transfer and a few odd jobs for scripts; timeouts are whole seconds, nothing is tried "
            "twice, and a restart ends requests without their callbacks.")
        .Static("CacheData", &UtilVellum::CacheData)
        .Describe(
            "keeps a value under a key; booleans, numbers and texts outlast a restart, any other value is nil once its "
            "script state is gone.")
        .Static("GetCacheData", &UtilVellum::GetCacheData)
        .Describe("the value kept under a key, or nil.")
        .Static("RequestGet", &UtilVellum::RequestGet)
        .Describe(
            "gets a URL and calls back, if a function is given, with success and the body, or else the error text.")
        .Static("RequestGet", [](const std::string& url, int timeout) { UtilVellum::RequestGet(url, {}, timeout); })
        .Static("RequestPost", &UtilVellum::RequestPost)
        .Describe(
            "posts a text to a URL and calls back, if a function is given, with success and the body, or else the "
            "error text.")
        .Static("RequestPost", [](const std::string& url, const std::string& text,
                                  int timeout) { UtilVellum::RequestPost(url, text, {}, timeout); })
        .Static("RequestPostWWWForm", &UtilVellum::RequestPostWWWForm)
        .Describe(
            "posts a form to a URL and calls back with success and the body, or else the error text; without a "
            "function the outcome is logged.")
        .Static("RequestPostWWWForm", [](const std::string& url, const HttpForm& form,
                                         int timeout) { UtilVellum::RequestPostWWWForm(url, form, {}, timeout); })
        .Static("Download", &UtilVellum::Download)
        .Describe(
            "downloads a URL to a file in the data folder and calls back with success; the timeout is ignored, since "
            "scripts pass short ones for large files. A path elsewhere, or one that a link leads out of the folder, is "
            "logged and fails, a frame later, without a request.")
        .Static("Upload", &UtilVellum::Upload)
        .Describe(
            "sends a file of the data folder or the package to a URL with PUT and calls back; false, with a log and no "
            "callback, when the file lies elsewhere, a link leading there included, or cannot be read.")
        // It reads from the file cache of a mini-game host, and so finds nothing here.
        .Static("LoadHeadRawImage", [](std::string_view, const ScriptFunction&) { return Handle<Texture2D>(); })
        .Describe("nil: the picture is read from a mini-game host's file cache, which this client has not.")
        .Static("Base64StringToTexture", &UtilVellum::Base64StringToTexture)
        .Describe(
            "a texture decoded from a PNG or JPEG in base 64, with or without a \"data:\" prefix; nil, with a log, for "
            "a text that is not base 64.")
        .Static("SHA256WithRSA", &UtilVellum::SHA256WithRSA)
        .Describe("the empty text, with a log: signing is not offered on this platform.");
    // Has instances, unlike the static classes around it: a script constructs a form, fills it
    // with AddField and AddBinaryData, and then passes it to RequestPostWWWForm.
    registry.Class<HttpForm>("Vellum.HttpForm")
        .Describe("The fields and files of a form to post.")
        .Constructor<>()
        .Describe("a new, empty form.")
        .Method("AddField", &HttpForm::AddField)
        .Describe("adds a text field of a name.")
        .Method("AddBinaryData", &HttpForm::AddBinaryData)
        .Describe("adds a file's bytes under a name, with a file name and a content type.");
    registry.StaticClass("StreamingAssets")
        .Describe("The files packaged with the application.")
        .Static("ReadAllText", &StreamingAssets::ReadAllText)
        .Describe(
            "the text of a packaged file, read as ASCII with any other byte as \"?\"; the empty text for a file that "
            "is not in the package.");
}

void BindText(ScriptRegistry& registry) {
    // For the text "abc" the digest starts with the bytes 90 01 50 98, and read with the lowest
    // byte first they make 0x98500190.
    registry.StaticClass("MD5")
        .Describe("The first four bytes of an MD5 digest, as a little-endian number.")
        .Static("GetMD5FromString", &MD5::GetMD5FromString)
        .Describe("that of a text.")
        .Static("GetMD5FromFile", &MD5::GetMD5FromFile)
        .Describe(
            "that of a file in the data folder or the package; a path elsewhere, a link leading there included, or a "
            "file that cannot be read, raises an error.");
    // Gives "900150983cd24fb0d6963f7d28e17f72" for "abc". Its first eight digits are the bytes
    // behind the number from MD5, but in the opposite order to that number's hexadecimal form.
    registry.StaticClass("MD52")
        .Describe("The whole MD5 digest.")
        .Static("GetMD5", &MD52::GetMD5)
        .Describe("a text's digest, as 32 lower-case hexadecimal digits.");
    // Lua's # counts bytes, so the lengths differ outside ASCII: "é" in UTF-8 is 2 for # and 1
    // here, and a character above U+FFFF is 4 for # and 2 here.
    registry.StaticClass("StringUtil")
        .Describe("Lengths and base 64 for scripts.")
        .Static("GetCharacterCount", &StringUtil::GetCharacterCount)
        .Describe("a text's length in UTF-16 units.")
        .Static("FromBase64String", &StringUtil::FromBase64String)
        .Describe("the text that a base-64 text encodes; one that is not base 64 raises an error.");
}

void BindObjects(ScriptRegistry& registry) {
    // Adds to the Transform class, which is not registered here. The functions come from two
    // classes called TransformExtensions, one in Korbelt and one found from this namespace, so the
    // qualifiers matter.
    registry.Extend<Transform>()
        .Method("SetPosition", &Korbelt::TransformExtensions::SetPosition)
        .Describe("sets the world position from three numbers.")
        .Method("SetLocalPosition", &Korbelt::TransformExtensions::SetLocalPosition)
        .Describe("sets the local position from three numbers.")
        .Method("SetLocalScale", &Korbelt::TransformExtensions::SetLocalScale)
        .Describe("sets the local scale from three numbers.")
        .Method("SetRotation", &TransformExtensions::SetRotation)
        .Describe("sets the rotation from a quaternion's four numbers.");
    // Scripts make one with AssetID.New("ui", "icon") and cannot alter the names afterwards, as
    // both fields are read-only. One empty part is enough for IsEmpty: New("ui", "") counts as
    // empty although it names a bundle.
    registry.Class<AssetID>("AssetID")
        .Describe("Names one asset by its bundle and its name.")
        .Static("New", [](const std::string& bundle, const std::string& asset) { return AssetID{bundle, asset}; })
        .Describe("a new name of a bundle and an asset.")
        .Field("Empty", &AssetID::Empty)
        .Describe("the empty name.")
        .ReadOnlyField("BundleName", &AssetID::bundleName)
        .Describe("the bundle's name.")
        .ReadOnlyField("AssetName", &AssetID::assetName)
        .Describe("the asset's name within its bundle.")
        .Property("IsEmpty", &AssetID::IsEmpty)
        .Describe("whether the bundle or the asset name is empty.")
        .Method("Equals", &AssetID::operator==)
        .Describe("whether both names are the same.")
        .Method("ToString", &AssetID::ToString)
        .Describe("\"bundle: asset\".");
}

void BindEvents(ScriptRegistry& registry) {
    // No constructor is bound, so a script gets a handle from a call that returns one, and must
    // keep it if it means to end the subscription later.
    registry.Class<Korbelt::SignalHandle>("Korbelt.SignalHandle")
        .Describe("One subscription to a signal; letting go of it does not end it.")
        .Method("Dispose", &Korbelt::SignalHandle::Dispose)
        .Describe("ends the subscription; harmless when repeated and after the signal is gone.");
    // Scripts assign their functions to the writable fields, and the dispatcher calls them.
    // Instance is nil until a dispatcher has awoken, so it has to be checked before a field is
    // set.
    registry.Class<EventDispatcher, Behaviour>("EventDispatcher")
        .Describe(
            "Hands scripts what happened to attach components, in one call a frame for each kind, and forwards hit and "
            "click effects at once.")
        .StaticProperty("Instance", &EventDispatcher::Instance)
        .Describe("the scene's dispatcher, or nil while it has none.")
        .Field("EnableGameObjAttachFunc", &EventDispatcher::EnableGameObjAttachFunc)
        .Describe(
            "called once a frame with the attach components enabled since the last call; they wait until it is set.")
        .Field("DisableGameObjAttachFunc", &EventDispatcher::DisableGameObjAttachFunc)
        .Describe("called once a frame with the attach components disabled since the last call.")
        .Field("DestroyGameObjAttachFunc", &EventDispatcher::DestroyGameObjAttachFunc)
        .Describe("called once a frame with the instance ids of the attach components destroyed since the last call.")
        .Field("ProjectileSingleEffectFunc", &EventDispatcher::ProjectileSingleEffectFunc)
        .Describe(
            "called at once with a projectile's hit effect, its position, rotation and scale, and its layer; dropped "
            "while unset.")
        .Field("UIMouseClickEffectFunc", &EventDispatcher::UIMouseClickEffectFunc)
        .Describe(
            "called at once with a click effect, its effects, the canvas and the clicked transform; dropped while "
            "unset.");
}

/// A node that keeps the tree of `owner` alive for as long as a script holds it.
std::shared_ptr<JsonElement> ShareNode(const std::shared_ptr<JsonElement>& owner, const JsonElement* node) {
    // The aliasing constructor points at the node but shares the owner's count. A separate count
    // would delete a node that the tree still owns. When the node is null the result equals
    // nullptr, whatever the owner.
    return {owner, const_cast<JsonElement*>(node)};
}

// With {"a": {"b": 1}}, the keys "a", "b" give the number node, and "a", "b", "c" give null
// because a number has no keys. Without keys the root itself comes back.
std::shared_ptr<JsonElement> FollowKeys(const std::shared_ptr<JsonElement>& root, const ScriptRest<std::string>& keys) {
    const JsonElement* node = root.get();
    for (const std::string& key : keys) {
        // The cast of a null pointer is null again, so a null root or a failed step passes through
        // the remaining keys without a check of its own. Arrays fail the cast too: a key "0" does
        // not index a list.
        const auto* object = dynamic_cast<const JsonObject*>(node);
        node = object ? object->GetValue(key) : nullptr;
    }
    return ShareNode(root, node);
}

std::shared_ptr<JsonElement> GetItem(const std::shared_ptr<JsonArray>& array, int index) {
    // The array arrives as an ordinary argument, which a script may leave nil, so this must come
    // before it is dereferenced.
    Require(array != nullptr, "JsonArray expected, got nil");
    return ShareNode(array, &array->Item(index));
}

/// Scripts read the query answer through these.
void BindJson(ScriptRegistry& registry) {
    // The other node classes name this one as their base, which gives them Equals and ToString
    // without registering them again.
    registry.Class<JsonElement>("JsonElement")
        .Describe("A node of a JSON tree, as the query answer is read.")
        .Method("Equals", &JsonElement::Equals)
        .Describe("whether another node is of the same class and value.")
        .Method("ToString", &JsonElement::ToString)
        .Describe("the node as JSON text; a string's without quotes.");
    // GetValue is bound to FollowKeys because the member function of that name returns a bare
    // pointer, which would not keep the tree alive.
    registry.Class<JsonObject, JsonElement>("JsonObject")
        .Describe("A JSON object: nodes by key, in the order in which they were added.")
        .Property("Count", &JsonObject::Count)
        .Describe("the number of keys.")
        .Method("ContainsKey", &JsonObject::ContainsKey)
        .Describe("whether the key is present.")
        .Static("GetValue", &FollowKeys)
        .Describe("follows the keys through nested objects; nil when a step is missing or is not an object.");
    // Indices differ from Lua's own lists, which start at 1: with a Count of 3 a loop runs from 0
    // to 2, and Item(3) raises an error.
    registry.Class<JsonArray, JsonElement>("JsonArray")
        .Describe("A JSON list.")
        .Property("Count", &JsonArray::Count)
        .Describe("the number of elements.")
        .Static("Item", &GetItem)
        .Describe("the element at an index from 0; an index out of range raises an error.");
    // A line break written as \n in the JSON is still a backslash and an "n" here, so a script has
    // to decode it.
    registry.Class<JsonString, JsonElement>("JsonString")
        .Describe("A JSON text, exactly as it stood between the quotes: escapes are not decoded.")
        .Field("Value", &JsonString::Value)
        .Describe("the text.");
    registry.Class<JsonNumber, JsonElement>("JsonNumber")
        .Describe("A JSON number.")
        .Field("Value", &JsonNumber::Value)
        .Describe("the number.");
    registry.Class<JsonBoolean, JsonElement>("JsonBoolean")
        .Describe("A JSON true or false.")
        .Field("Value", &JsonBoolean::Value)
        .Describe("the value.");
    // Has no value to read. A key that holds such a node yields the node, not nil, so scripts can
    // tell it from a missing key.
    registry.Class<JsonNull, JsonElement>("JsonNull").Describe("The JSON null.");
}

}  // namespace

// BindObjects extends Transform and BindEvents names Behaviour as a base, and neither class is
// registered by the functions called here.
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
