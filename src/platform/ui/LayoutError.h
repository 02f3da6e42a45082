#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A layout file that cannot be read as written. The message names the file, the object path
// inside it and what is wrong: "Huds/Gallery.json: Gallery/Panel/Ok: Button.interactable:
// expected a boolean, got a string".
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A view asked for an object or component that the layout does not have.
class LayoutBindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
