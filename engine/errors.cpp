/*
 * Builds the two engine exceptions' messages: a conversion failure quotes the refused text, so abc
 * gives "'abc' is not a valid floating point value".
 */
#include "engine/errors.h"

namespace engine {

namespace {

std::string conversionMessage(std::string_view text) {
    constexpr std::string_view suffix = "' is not a valid floating point value";
    std::string message;
    message.reserve(text.size() + suffix.size() + 1);
    message += '\'';
    message += text;
    message += suffix;
    return message;
}

} // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(conversionMessage(text)) {}

OverflowError::OverflowError() : std::runtime_error("Floating point overflow") {}

} // namespace engine
