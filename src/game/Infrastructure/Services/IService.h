#pragma once

namespace game {

// Marker of the app's long-lived services; every service interface extends it.
class IService {
public:
    virtual ~IService() = default;
};

}  // namespace game
