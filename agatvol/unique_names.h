#pragma once

#include <set>
#include <string>

// File names made unique within one folder, without regard to case, as a case-blind file
// system sees them: a second LETTER becomes LETTER~2.
class UniqueNames {
  public:
    std::string claim(const std::string& name);

  private:
    std::set<std::string> taken_;
};
