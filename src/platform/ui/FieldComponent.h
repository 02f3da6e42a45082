#pragma once
// The shared body of a view that is its field list and nothing more: FieldComponentT<T> binds
// the Named fields of T::Fields() when the component is created, points its pointer fields at
// their copies when it is copied, and can be watched (Watch() expires when it goes, for
// controllers that outlive their screen).
//
// The binding and remapping need T's field types complete, so they are compiled once, in T's
// own .cpp, and T's header says so (else a file that sees the definitions would compile them
// for every such view it meets):
//   HintsView.h:    extern template class platform::FieldComponentT<game::HintsView>;
//   HintsView.cpp:  #include "platform/ui/FieldComponentDefinitions.h"
//                   template class platform::FieldComponentT<game::HintsView>;
#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/LifeToken.h"

namespace platform {

template <class T>
class FieldComponentT : public ComponentT<T> {
public:
    void OnCreated() override;
    void RemapReferences(const CloneMap& map) override;
    std::weak_ptr<void> Watch() const { return _life.Watch(); }

private:
    LifeToken _life;
};

}  // namespace platform
