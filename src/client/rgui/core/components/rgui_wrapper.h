#pragma once

#include "client/rgui/core/components/rgui_com.h"

namespace Lightfoot {

/// A component that stands for the engine component of its type on the node's object. As it is, it serves an engine
/// type that has no settings.
class RGUIPlainWrapper : public RGUICom {
public:
    Handle<Component> GetComponent() const override;
};

/// The base of a wrapper that gives its engine component settings.
template <class T>
class RGUIWrapper : public RGUIPlainWrapper {
public:
    /// Empty when the object lacks it, or has been destroyed by the engine.
    Handle<T> GetWrapped() const { return static_cast<T*>(GetComponent().Get()); }
};

}  // namespace Lightfoot
