/*
 * Gives the ways of presenting a dialog fixed numbers and pairs each with its name as text.
 */
#pragma once
// What presenting a dialog does to the one already up.
#include "platform/data/FieldTraits.h"

enum class DialogShow : int {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

// The argument's value is unused; its type picks the overload. The list is built once, so the
// reference stays valid.
inline const EnumNameList<DialogShow>& enumNames(DialogShow) {
    static const EnumNameList<DialogShow> n{
        {"DONT_SHOW_IF_OTHERS_SHOWING", DialogShow::DONT_SHOW_IF_OTHERS_SHOWING},
        {"REPLACE_CURRENT", DialogShow::REPLACE_CURRENT},
        {"STACK", DialogShow::STACK},
        {"SHOW_PREVIOUS", DialogShow::SHOW_PREVIOUS},
        {"OVER_CURRENT", DialogShow::OVER_CURRENT},
    };
    return n;
}
