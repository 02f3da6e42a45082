#pragma once
// The members of FieldComponentT (FieldComponent.h), for the one .cpp of each view that
// instantiates them where its field types are complete.
#include "platform/core/Fields.h"
#include "platform/ui/FieldComponent.h"

namespace platform {

template <class T>
void FieldComponentT<T>::OnCreated() {
    BindFields(static_cast<T&>(*this));
}

template <class T>
void FieldComponentT<T>::RemapReferences(const CloneMap& map) {
    RemapFields(static_cast<T&>(*this), map);
}

}  // namespace platform
