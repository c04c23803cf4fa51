#pragma once

namespace data {
class DataModule;
}

namespace tools {

// What the news and banner windows add to the data module: the news item's author shown by
// initials ("authorinitials", looked up in the users). The tables' new-record defaults are
// the data module's own.
class NewsRules {
  public:
    explicit NewsRules(data::DataModule& dataModule);
};

// The looked-up field of the author's initials.
inline constexpr const char* kAuthorInitials = "authorinitials";

}  // namespace tools
