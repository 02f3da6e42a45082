/*
 * Follows the map of registered services through its states: a lookup before registration throws,
 * a registration with a null object still counts as one, a second registration for the same
 * interface is refused, and constructing another locator empties the map. Registrations go through
 * an instance, while lookups are static and need none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Infrastructure/Services/ServiceLocator.h"

using namespace game;

namespace {
struct IFirst : IService {};
struct ISecond : IService {};
struct First : IFirst {
    int value = 1;
};
}  // namespace

TEST(ServiceLocatorTest, LookupsRegistrationsAndErrors) {
    ServiceLocator locator;
    try {
        ServiceLocator::GetService<IFirst>();
        FAIL() << "no error for an unregistered service";
    } catch (const ServiceNotRegistered& e) {
        EXPECT_STREQ(e.what(), "The requested service is not registered");
    }

    auto first = std::make_shared<First>();
    locator.RegisterService<IFirst>(first);
    locator.RegisterService<ISecond>(nullptr);  // registered with no object
    EXPECT_EQ(ServiceLocator::GetService<IFirst>(), first.get());
    EXPECT_EQ(ServiceLocator::GetService<ISecond>(), nullptr);
    EXPECT_THROW(locator.RegisterService<IFirst>(std::make_shared<First>()),
                 ServiceAlreadyRegistered);
    EXPECT_EQ(ServiceLocator::GetService<IFirst>(), first.get());  // the first registration stays

    // The map belongs to the type: any new locator empties it and releases the services.
    std::weak_ptr<First> watch = first;
    // The test's own pointer must go first, or watch could not expire even after the map has let
    // go of the service.
    first.reset();
    ServiceLocator other;
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(ServiceLocator::IsRegistered<IFirst>());
    EXPECT_THROW(ServiceLocator::GetService<ISecond>(), ServiceNotRegistered);
    EXPECT_TRUE(ServiceLocator::RegistrationOrder().empty());
}
