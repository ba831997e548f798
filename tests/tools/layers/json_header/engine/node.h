// A header that names the types only: the check lets it be.
#include <nlohmann/json_fwd.hpp>
