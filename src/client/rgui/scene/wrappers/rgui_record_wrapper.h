#pragma once

#include "client/rgui/core/components/rgui_wrapper.h"
#include "client/rgui/core/nodes/rgui_node_tree.h"

namespace Lightfoot {

/// The base of a wrapper that gives a pooled engine behaviour the settings of its record, or without one the defaults.
/// The enabled state is passed on then and never again.
template <class T, class Item>
class RGUIRecordWrapper : public RGUIWrapper<T> {
public:
    void NoneReadInPool() override {
        if (const Handle<T> wrapped = this->GetWrapped(); wrapped && !RGUINodeTree::donotResetVellumComponent) {
            ApplyDefaults(*wrapped);
            wrapped->SetEnabled(true);
        }
    }

    void ReadInPool(int index) override {
        if (const Handle<T> wrapped = this->GetWrapped()) {
            Apply(*wrapped, this->template GetItem<Item>(index));
            wrapped->SetEnabled(this->isEnabled);
        }
    }

    void Release() override {
        if (const Handle<T> wrapped = this->GetWrapped()) {
            Clean(*wrapped);
        }
    }

private:
    virtual void Apply(T& wrapped, const Item& item) = 0;
    virtual void ApplyDefaults(T& wrapped) { Apply(wrapped, Item{}); }

    /// Undoes what must not reach the next user of the pooled object.
    virtual void Clean(T& /*wrapped*/) {}
};

}  // namespace Lightfoot
