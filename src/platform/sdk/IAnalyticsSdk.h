#pragma once
// The analytics SDK as the game sees it: events by name and revenue records.
#include <string>
#include <string_view>

namespace platform {

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void ReportEvent(std::string_view name) = 0;
    // price in units of currency (an ISO 4217 code, "USD").
    virtual void ReportRevenue(double price, std::string_view currency) = 0;
};

}  // namespace platform
