/*
 * Turns the screens' requests into calls on the Android activity and keeps the values that come
 * back. Requests without a result, such as findISO3166Code, return at once, and the answer is
 * stored later through the matching setter; getSystemUptime is the one call here that waits for
 * its result. Text written by a setter and read elsewhere is shared under one mutex, while the
 * plain numbers are atomics. The device language, once stored, picks the game's language index,
 * which in turn picks the text of a toast.
 */
#include "services/game_manager.h"

#include <array>
#include <mutex>
#include <string>
#include <utility>

#include "services/java.h"
#include "storage/init_table.h"

namespace services {

// Message by message, in the nine languages' order.
const std::array<const char*, kToastCount * kLanguageCount> popupLackMsg{
    // kLackGold
    "Insufficient coins.\nPlease go to the store.",
    "코인이 부족합니다.\n상점으로 가 주세요.",
    "金幣不足。\n請前往商店。",
    "コインが足りません。\nショップへどうぞ。",
    "Pièces insuffisantes.\nVeuillez aller à la boutique.",
    "Nicht genug Münzen.\nBitte geh in den Shop.",
    "Monedas insuficientes.\nVe a la tienda.",
    "Недостаточно монет.\nЗагляните в магазин.",
    "Moedas insuficientes.\nVá até a loja.",
    // kLackRuby
    "Insufficient rubies.\nPlease go to the store.",
    "루비가 부족합니다.\n상점으로 가 주세요.",
    "紅寶石不足。\n請前往商店。",
    "ルビーが足りません。\nショップへどうぞ。",
    "Rubis insuffisants.\nVeuillez aller à la boutique.",
    "Nicht genug Rubine.\nBitte geh in den Shop.",
    "Rubíes insuficientes.\nVe a la tienda.",
    "Недостаточно рубинов.\nЗагляните в магазин.",
    "Rubis insuficientes.\nVá até a loja.",
    // kLoginSucceeded
    "Login succeeded.",
    "로그인했습니다.",
    "登入成功。",
    "ログインしました。",
    "Connexion réussie.",
    "Anmeldung erfolgreich.",
    "Sesión iniciada.",
    "Вход выполнен.",
    "Login realizado.",
    // kEmpty
    "Empty",
    "비어 있음",
    "空",
    "空です",
    "Vide",
    "Leer",
    "Vacío",
    "Пусто",
    "Vazio",
    // kClearNormalFifth
    "Please clear 5th mission in Normal mode.",
    "노멀 모드에서 5번째 미션을 클리어해 주세요.",
    "請在普通模式中通過第5關任務。",
    "ノーマルモードで5番目のミッションをクリアしてください。",
    "Terminez la 5e mission en mode Normal.",
    "Schließe die 5. Mission im Modus Normal ab.",
    "Supera la 5.ª misión en el modo Normal.",
    "Пройдите 5-ю миссию в обычном режиме.",
    "Conclua a 5ª missão no modo Normal.",
    // kClearProFifth
    "Please clear 5th mission in Pro mode.",
    "프로 모드에서 5번째 미션을 클리어해 주세요.",
    "請在專業模式中通過第5關任務。",
    "プロモードで5番目のミッションをクリアしてください。",
    "Terminez la 5e mission en mode Pro.",
    "Schließe die 5. Mission im Modus Pro ab.",
    "Supera la 5.ª misión en el modo Pro.",
    "Пройдите 5-ю миссию в профессиональном режиме.",
    "Conclua a 5ª missão no modo Pro.",
};

namespace {

// JNI method descriptors: the parameter types stand in the parentheses and the return type after
// them. Each must match the Java method it is used with exactly, or the lookup of the method
// fails.
constexpr std::string_view kVoidSignature = "()V";
constexpr std::string_view kTextSignature = "(Ljava/lang/String;)V";
// Five strings and then one int, returning nothing; the argument array in easyTracker has to
// follow this order.
constexpr std::string_view kTrackerSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";
constexpr std::string_view kUptimeSignature = "()I";

// The device language's two letters and the game's language index of each; any other is English.
constexpr std::array<std::pair<std::string_view, int>, 8> kLanguages{{
    {"ko", 1},
    {"zh", 2},
    {"ja", 3},
    {"fr", 4},
    {"de", 5},
    {"es", 6},
    {"ru", 7},
    {"pt", 8},
}};

// The mutex is not recursive, so code that holds it must not call another function here that locks
// it. The getters return copies, so no caller keeps a reference to text that a setter may be
// changing.
std::mutex g_textMutex;  // the ISO code, the device id, the account and the device language
// Zero-filled, so until a code is reported getISO3166Text gives an empty string and getISO3166Code
// gives 0.
char g_iso3166[3] = {};
char g_deviceId[kDeviceIdChars + 1] = {};
std::string g_deviceLanguage;

void CallActivityClass(std::string_view method) { CallStatic(ACTIVITY_NAME, method, kVoidSignature); }

// The text is copied into a string of its own, so the view only has to stay valid until this
// function returns.
void CallActivityClass(std::string_view method, std::string_view text) {
    const std::array<JavaValue, 1> args{std::string(text)};
    CallStatic(ACTIVITY_NAME, method, kTextSignature, args);
}

}  // namespace

// Affects getLanguageCode only while the game language is still uncached, so it has to run before
// the first toast or other use of the language.
void SetDeviceLanguage(std::string_view code) {
    std::lock_guard lock(g_textMutex);
    g_deviceLanguage = CutText(code, 8);
}

// The initialiser of a function-local static runs once even when several threads arrive together;
// the others wait until it has finished.
GameManager* GameManager::getInstance() {
    // Created on first use by any thread, never destroyed; the network-time offset starts at 0.
    static GameManager* instance = [] {
        auto* manager = new GameManager();
        manager->retain();
        manager->m_nUtcOffset = 0;
        return manager;
    }();
    return instance;
}

void GameManager::findISO3166Code() { CallActivityClass("JniGetISO3166Code"); }
void GameManager::agreeInfo() { CallActivityClass("JniAgreeInfo"); }
void GameManager::actMarketApp(std::string_view packageName) {
    CallActivityClass("JniActMarketApp", packageName);
}
void GameManager::actQuorvel() { CallActivityClass("JniActQuorvel"); }
void GameManager::inAppPurchaseInit() { CallActivityClass("JniPurchaseInit"); }

// The pack number is an index into the table's product codes. Without a loaded table, or with a
// number outside the table, nothing is asked of the Java side and the caller is not told.
void GameManager::inAppPurchase(int pack) {
    if (!storage::initTable || pack < 0 || pack >= storage::kRubyPackCount) return;
    CallActivityClass("JniPurchase", storage::initTable->rubyPackProductCode[static_cast<std::size_t>(pack)]);
}

// The texts lie in blocks of nine, one block for each message, so the index is message * 9 +
// language. Message 1 (rubies) in language 2 (Chinese) is 1 * 9 + 2 = 11, the third text of the
// second block. The range check on the message and a language of 0 to 8 keep the index below 54.
void GameManager::toast(int message) {
    if (message < 0 || message >= kToastCount) return;
    CallActivityClass("JniToastMessage",
                      popupLackMsg[static_cast<std::size_t>(message * kLanguageCount + getLanguageCode())]);
}

void GameManager::keepScreenOn() { CallActivityClass("JniKeepScreenOn"); }
void GameManager::stopScreenOn() { CallActivityClass("JniStopScreenOn"); }
void GameManager::OpenUrl(std::string_view url) { CallActivityClass("JniOpenUrl", url); }
void GameManager::OpenMarket() { CallActivityClass("JniOpenMarket"); }
void GameManager::OpenShare() { CallActivityClass("JniOpenShare"); }
void GameManager::OpenReview() { CallActivityClass("JniOpenReview"); }
void GameManager::showLoading() { CallActivityClass("JniShowLoading"); }
void GameManager::hideLoading() { CallActivityClass("JniHideLoading"); }

void GameManager::easyTracker(std::string_view name, int value, std::string_view text1,
                              std::string_view text2, std::string_view text3, std::string_view text4) {
    // The int goes last, although value is the second parameter of this function, because the Java
    // signature ends with it.
    const std::array<JavaValue, 6> args{std::string(name),  std::string(text1), std::string(text2),
                                        std::string(text3), std::string(text4), std::int32_t{value}};
    CallActivity("sendEasyTracker", kTrackerSignature, args);
}

// Works out the language once and then answers from m_nLanguage, so a device language stored later
// has no effect while the cached value is 0 or more. The indices here must keep the order of the
// texts in popupLackMsg.
int GameManager::getLanguageCode() {
    if (m_nLanguage >= 0) return m_nLanguage;
    std::string device;
    {
        // Copied inside a short scope, so that the lock is released before the table is searched.
        std::lock_guard lock(g_textMutex);
        device = g_deviceLanguage;
    }
    // English is the result unless an entry matches. The whole stored text is compared: "ko" gives
    // 1, while "ko-KR" matches no entry and gives 0.
    m_nLanguage = 0;
    for (const auto& [code, index] : kLanguages)
        if (device == code) m_nLanguage = index;
    return m_nLanguage;
}

// The first letter is the low byte: "KR" is 0x4B and 0x52 and gives 0x524B. The casts to unsigned
// char keep a byte of 0x80 or more from being sign-extended over the higher bits.
std::uint32_t GameManager::getISO3166Code() {
    std::lock_guard lock(g_textMutex);
    // The two letters and the NUL read as one little-endian word, as the code was kept.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(g_iso3166[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(g_iso3166[1])) << 8;
}

std::string GameManager::getISO3166Text() {
    std::lock_guard lock(g_textMutex);
    return std::string(g_iso3166);
}

std::string GameManager::getDeviceId() {
    std::lock_guard lock(g_textMutex);
    return std::string(g_deviceId);
}

// The account is a member, unlike the other texts, but is guarded by the same file-wide mutex.
std::string GameManager::getAccountName() const {
    std::lock_guard lock(g_textMutex);
    return m_strAccount;
}

void GameManager::setAccountName(std::string_view name) {
    std::lock_guard lock(g_textMutex);
    m_strAccount = std::string(name);
}

// Asks the Java side on each call and caches nothing, since the value keeps growing.
std::int32_t GameManager::getSystemUptime() {
    return IntResult(CallActivity("JniGetSystemUptime", kUptimeSignature));
}

// 450 gives 1 and any other code gives 0, so after the first report the country is never -1 again
// through this path.
void GameManager::setCountry(std::int32_t mobileCountryCode) {
    m_nCountry = mobileCountryCode == kKoreanMobileCountry ? 1 : 0;
}

void GameManager::setISO3166Code(std::string_view code) {
    // A code of fewer than two characters leaves the old one.
    if (code.size() < 2) return;
    // Only the first two characters are kept, so a longer code such as "KOR" is stored as "KO".
    // The lock covers all three bytes, so a reader cannot see one letter of the old code and one
    // of the new.
    std::lock_guard lock(g_textMutex);
    g_iso3166[0] = code[0];
    g_iso3166[1] = code[1];
    g_iso3166[2] = '\0';
}

void GameManager::setDeviceId(std::string_view id) {
    // At most 16 characters; a longer id is cut before the character that does not fit.
    std::size_t bytes = 0;
    std::size_t characters = 0;
    // Steps over one whole UTF-8 character at a time: next moves past the lead byte and then past
    // the continuation bytes, whose top two bits are 10. bytes advances only when the whole
    // character fits. With three-byte characters, five take 15 bytes; the sixth would end at 18,
    // above 16, so the id is cut at 15.
    while (bytes < id.size() && characters < kDeviceIdChars) {
        std::size_t next = bytes + 1;
        while (next < id.size() && (static_cast<unsigned char>(id[next]) & 0xC0) == 0x80) ++next;
        if (next > kDeviceIdChars) break;  // the buffer holds 16 bytes
        bytes = next;
        ++characters;
    }
    std::lock_guard lock(g_textMutex);
    // string_view::copy writes no terminator, so the NUL is set separately. bytes is at most 16
    // and the buffer has 17, which leaves room for it.
    id.copy(g_deviceId, bytes);
    g_deviceId[bytes] = '\0';
}

// Stores the difference, so that the network time can be had later by adding the current uptime. A
// network time of 1000000 at uptime 400 gives 999600; at uptime 460 the sum is 1000060. The
// subtraction is done unsigned because signed overflow would be undefined, while unsigned values
// wrap.
void GameManager::receiveUTC(std::int32_t networkTime) {
    m_nUtcOffset = static_cast<std::int32_t>(static_cast<std::uint32_t>(networkTime) -
                                             static_cast<std::uint32_t>(getSystemUptime()));
}

}  // namespace services
