// The buttons whose service only a phone has (a share, a like, a store page, a
// purchase): on a host that serves the method the button calls it; on one
// that does not (the desktop) the button opens a message box that says, in
// the language in use, what it does on a phone. No such button does nothing.
#pragma once
#include <string>

namespace eng {
class Node;
}
class GameData;

namespace ui {

enum class PhoneService {
  Share,      // shares the game with friends, for coins once a day
  Like,       // opens the fan page, a like pays coins once
  Download,   // opens another game's store page (the game's title goes in)
  MoreGames,  // opens the list of the maker's other games
  Community,  // opens the game's community page
  StorePage,  // opens this game's page in the store
  Pack,       // buys a coin pack (the number of coins goes in)
};

// What the button does on a phone, in the language of the code; what names the
// other game (Download) or the coins of the pack (Pack).
std::string onPhoneText(PhoneService service, const std::string& code, const std::string& what = "");

// A whole number as the language writes it: 405,000 (EN, JP, KO), 405.000 (DE), 405000 (TW, CN).
std::string groupedNumber(int n, const std::string& code);

// Calls the host activity's "()V" method when the host serves it and answers
// true; otherwise adds the message box of onPhoneText in the record's language
// to parent at z, shown, and answers false.
bool callOrTell(GameData& data, const std::string& method, PhoneService service, eng::Node* parent, int z,
                const std::string& what = "");

}  // namespace ui
