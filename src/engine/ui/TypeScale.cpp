/*
 * Maps text roles to font sizes, and a size back to its nearest role.
 */
#include "engine/ui/TypeScale.h"

#include <cmath>
#include <initializer_list>

float TypeScale::Size(TextRole role) {
    switch (role) {
        case TextRole::Title:
            return kTitle;
        case TextRole::Heading:
            return kHeading;
        case TextRole::Body:
            return kBody;
        case TextRole::Button:
            return kButton;
        case TextRole::Caption:
            break;
    }
    return kCaption;
}

TextRole TypeScale::RoleOf(float fontSize) {
    TextRole nearest = TextRole::Caption;
    float distance = INFINITY;
    for (TextRole role : {TextRole::Title, TextRole::Heading, TextRole::Body, TextRole::Caption}) {
        // The logarithm compares ratios: 37 is 5 away from both 42 and 32, but 42/37 is smaller
        // than 37/32, so Heading wins. A size of zero or below never beats INFINITY and stays
        // Caption.
        const float d = std::fabs(std::log(fontSize / Size(role)));
        if (d < distance) {
            distance = d;
            nearest = role;
        }
    }
    return nearest;
}
