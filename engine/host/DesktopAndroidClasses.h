#pragma once
// Desktop stand-ins for the few Android framework classes the games reach by
// name: intents ("android.content.Intent"), addresses ("android.net.Uri")
// and the bitmap decoder ("android.graphics.BitmapFactory"). They keep what
// the games put into them, so the desktop activity can act on a started
// intent and tests can read it back.
//
//   Intent class: static fields ACTION_SEND, ACTION_VIEW, ACTION_MAIN,
//     EXTRA_STREAM, EXTRA_TEXT (strings), FLAG_ACTIVITY_NEW_TASK (int32);
//     new () or new (string action).
//   Intent object: setAction (string), putExtra (string, string | object),
//     setType (string), addFlags (int32), setPackage (string | none); each
//     answers the intent itself. getAction, getType, getPackage, getFlags.
//   Uri class: parse (string) -> Uri object; Uri object: toString () -> string.
//   BitmapFactory class: decodeByteArray (bytes, int32 offset, int32 length)
//     -> a bitmap object (getWidth, getHeight) or none when the bytes are no
//     picture.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/NativeClass.h"
#include "engine/host/NativeObject.h"

namespace engine::host {

namespace android {
inline constexpr const char* kActionSend = "android.intent.action.SEND";
inline constexpr const char* kActionView = "android.intent.action.VIEW";
inline constexpr const char* kActionMain = "android.intent.action.MAIN";
inline constexpr const char* kExtraStream = "android.intent.extra.STREAM";
inline constexpr const char* kExtraText = "android.intent.extra.TEXT";
inline constexpr std::int32_t kFlagActivityNewTask = 0x10000000;
}  // namespace android

// One extra of an intent: its text (an object's "toString" answer) and
// whether it was given as an object.
struct IntentExtra {
    std::string text;
    bool isObject = false;
    friend bool operator==(const IntentExtra&, const IntentExtra&) = default;
};

class DesktopIntent : public NativeObject, public std::enable_shared_from_this<DesktopIntent> {
public:
    static constexpr const char* kClassName = "android.content.Intent";

    std::string ClassName() const override { return kClassName; }
    std::optional<Value> Call(std::string_view method, const Args& args) override;
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }

    const std::string& Action() const { return m_action; }
    const std::string& Type() const { return m_type; }
    std::int32_t Flags() const { return m_flags; }
    // None when no package was set (the system lets the player choose).
    const std::optional<std::string>& Package() const { return m_package; }
    const std::map<std::string, IntentExtra>& Extras() const { return m_extras; }

    void SetAction(std::string action) { m_action = std::move(action); }
    void SetPackage(std::optional<std::string> package) { m_package = std::move(package); }

private:
    std::string m_action;
    std::string m_type;
    std::int32_t m_flags = 0;
    std::optional<std::string> m_package;
    std::map<std::string, IntentExtra> m_extras;
};

class DesktopIntentClass : public NativeClass {
public:
    std::string Name() const override { return DesktopIntent::kClassName; }
    std::optional<Value> CallStatic(std::string_view, const Args&) override { return std::nullopt; }
    std::optional<Value> GetStatic(std::string_view field) override;
    NativeHandle New(const Args& args) override;
};

class DesktopUri : public NativeObject {
public:
    explicit DesktopUri(std::string text) : m_text(std::move(text)) {}
    std::string ClassName() const override { return "android.net.Uri"; }
    std::optional<Value> Call(std::string_view method, const Args& args) override;
    std::optional<Value> Get(std::string_view) override { return std::nullopt; }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class DesktopUriClass : public NativeClass {
public:
    std::string Name() const override { return "android.net.Uri"; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args&) override { return nullptr; }
};

class DesktopBitmapFactoryClass : public NativeClass {
public:
    std::string Name() const override { return "android.graphics.BitmapFactory"; }
    std::optional<Value> CallStatic(std::string_view method, const Args& args) override;
    std::optional<Value> GetStatic(std::string_view) override { return std::nullopt; }
    NativeHandle New(const Args&) override { return nullptr; }
};

}  // namespace engine::host
