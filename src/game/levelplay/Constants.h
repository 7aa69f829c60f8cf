#pragma once
// Tag names shared by the scene data and the code.

struct Constants {
    struct Tag {
        static constexpr const char* Tag_Clickable = "clickable";
        static constexpr const char* Tag_Clickable_movable = "clickable_movable";
        static constexpr const char* Tag_Man = "Man";
        static constexpr const char* Tag_RAIN = "rain";
        static constexpr const char* Tag_Thorn = "thorn";
        static constexpr const char* Tag_Trigger_dynamic = "trigger_dynamic";
    };
};
