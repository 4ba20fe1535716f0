/*
 * Looks up one member of a JSON value by key, checking the kind of the value first and of the
 * member second; a text falls back to a null QString, a number to the caller's choice.
 */
#include "library/JsonMembers.h"

#include "app/JsonNumbers.h"

QString stringMember(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

std::int64_t integerMember(const Json &object, const char *key, std::int64_t fallback)
{
    if (!object.is_object())
        return fallback;
    const auto found = object.find(key);
    if (found == object.end())
        return fallback;
    return truncatedInteger(*found).value_or(fallback);
}
