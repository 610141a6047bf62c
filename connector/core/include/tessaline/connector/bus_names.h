#pragma once
// Where the connector is found on the session bus, for the service and its clients alike.

#include <string_view>

namespace tessaline::connector {

inline constexpr std::string_view kBusName = "org.tessaline.Bridgeway";
inline constexpr std::string_view kVBIDEConnectPath = "/VBIDEConnect";
inline constexpr std::string_view kVBIDEConnectInterface = "org.tessaline.Bridgeway.VBIDEConnect";
inline constexpr std::string_view kVbePath = "/VBE";
inline constexpr std::string_view kVbeInterface = "org.tessaline.Bridgeway.VBE";
inline constexpr std::string_view kActiveProjectPath = "/VBE/ActiveVBProject";
inline constexpr std::string_view kProjectInterface = "org.tessaline.Bridgeway.VBProject";
inline constexpr std::string_view kConnectionPath = "/CVBConnection";
inline constexpr std::string_view kConnectionInterface = "org.tessaline.Bridgeway.CVBConnection";
// An object path property that names nothing.
inline constexpr std::string_view kNothingPath = "/";
// The error every automation error crosses as; its message is AutomationError::Text().
inline constexpr std::string_view kAutomationErrorName = "org.tessaline.Automation.Error";
// The source that the environment's own errors cross with.
inline constexpr std::string_view kIdeErrorSource = "VBIDE";

}  // namespace tessaline::connector
