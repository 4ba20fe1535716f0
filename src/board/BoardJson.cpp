/*
 * Converts buttons and boards to JSON and back. Writing fills objects member by member; reading
 * goes through a Reader, which hands out placeholder values after a failure and remembers only the
 * first one. For this reason readButton and readBoard must ask failed() before they let a value
 * out. Both public board readers share readBoard and differ only in what a bad button does: end
 * the read, or be skipped and counted.
 */
#include "board/BoardJson.h"

#include "app/JsonNumbers.h"

#include <string>

namespace {

const char *kFormat = "kavrin-board";

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

using Flaw = BoardRefusal::Flaw;

// Collects the first reason a read fails; every reader below stops at it.
class Reader
{
public:
    // The object is held by reference, so it must outlive the Reader. A button of 0 makes failures
    // count as the board's own.
    Reader(const Json &object, int button)
        : m_object(object)
        , m_button(button)
    {}

    bool failed() const { return m_error.has_value(); }
    // Call only after failed() has returned true; before that there is no refusal to dereference.
    const BoardRefusal &error() const { return *m_error; }

    // Gives a pointer into the object, or nullptr for an absent key. A member that is present but
    // null gives a valid pointer, so callers test for both.
    const Json *member(const char *key) const
    {
        const auto it = m_object.find(key);
        return it == m_object.end() ? nullptr : &*it;
    }

    // After a failure this returns an empty string, which looks the same as an empty text in the
    // file; failed() tells them apart.
    QString requiredString(const char *key)
    {
        return optionalString(key, true).value_or(QString());
    }

    // Absent and null count as the same thing here, and are an error only when the member is
    // required. A value of the wrong type is an error either way.
    std::optional<QString> optionalString(const char *key, bool required = false)
    {
        const Json *value = member(key);
        if (!value || value->is_null()) {
            if (required)
                fail(key, Flaw::missing);
            return std::nullopt;
        }
        if (!value->is_string()) {
            fail(key, Flaw::notText);
            return std::nullopt;
        }
        return fromUtf8(value->get<std::string>());
    }

    std::optional<std::int64_t> number(const char *key, bool required)
    {
        const Json *value = member(key);
        if (!value || value->is_null()) {
            if (required)
                fail(key, Flaw::missing);
            return std::nullopt;
        }
        // No result here means the member is present but could not be taken as an integer, so this
        // is a failure even for an optional number.
        auto result = truncatedInteger(*value);
        if (!result)
            fail(key, Flaw::notNumber);
        return result;
    }

    double real(const char *key)
    {
        const Json *value = member(key);
        if (!value || value->is_null()) {
            fail(key, Flaw::missing);
            return 0;
        }
        if (!value->is_number()) {
            fail(key, Flaw::notNumber);
            return 0;
        }
        return value->get<double>();
    }

    // An absent or null flag means false; a number such as 1 is refused, not converted.
    bool flag(const char *key)
    {
        const Json *value = member(key);
        if (!value || value->is_null())
            return false;
        if (!value->is_boolean()) {
            fail(key, Flaw::notFlag);
            return false;
        }
        return value->get<bool>();
    }

    // The fallback makes the member optional, but does not excuse a bad value: a wrong type or an
    // unknown name still records a failure, and the value then returned is only a placeholder.
    template<class E>
    E enumeration(const char *key, std::optional<E> fallback)
    {
        const Json *value = member(key);
        // Without a fallback, a null member goes on to the type check and is reported as notText,
        // whereas an absent one is reported as missing.
        if (!value || (value->is_null() && fallback)) {
            if (!fallback)
                fail(key, Flaw::missing);
            return fallback.value_or(E{});
        }
        if (!value->is_string()) {
            fail(key, Flaw::notText);
            return fallback.value_or(E{});
        }
        const std::string name = value->get<std::string>();
        if (auto result = enumFromName<E>(name))
            return *result;
        fail(key, Flaw::unknownValue, EnumNames<E>::what, fromUtf8(name));
        return fallback.value_or(E{});
    }

    void fail(const char *key, Flaw flaw, Tr expected = {"", ""}, QString value = {})
    {
        // The first failure wins, so later reads that go wrong cannot replace the reason already
        // recorded.
        if (m_error)
            return;
        BoardRefusal refusal = BoardRefusal::of(BoardRefusal::Kind::member);
        refusal.button = m_button;
        refusal.member = QString::fromLatin1(key);
        refusal.flaw = flaw;
        refusal.expected = expected;
        refusal.value = std::move(value);
        m_error = std::move(refusal);
    }

private:
    const Json &m_object;
    int m_button;
    std::optional<BoardRefusal> m_error;
};

} // namespace

Json buttonToJson(const ButtonDef &button)
{
    Json json = Json::object();
    json["id"] = toUtf8(button.id);
    json["name"] = toUtf8(button.name);
    // Written only when set, so that a board without groups reads as before everywhere.
    if (!button.group.isEmpty())
        json["group"] = toUtf8(button.group);
    json["kind"] = enumName(button.kind);
    json["mode"] = enumName(button.mode);
    json["preMs"] = static_cast<std::int64_t>(button.preMs.count());
    json["postMs"] = static_cast<std::int64_t>(button.postMs.count());
    // An unset group or key is written as null instead of being dropped, and the readers turn null
    // back into an unset optional.
    json["exclusionGroup"] = button.exclusionGroup ? Json(toUtf8(*button.exclusionGroup)) : Json();
    json["autoAdd"] = button.autoAdd;
    json["key"] = button.key ? Json(*button.key) : Json();
    json["x"] = static_cast<double>(button.bounds.left());
    json["y"] = static_cast<double>(button.bounds.top());
    json["w"] = static_cast<double>(button.bounds.width());
    json["h"] = static_cast<double>(button.bounds.height());
    json["color"] = button.color;
    json["shape"] = enumName(button.shape);
    json["font"] = enumName(button.font);
    return json;
}

// The index counts from 1 and serves only to name the button in a refusal; 0 stands for a button
// read on its own.
static Result<ButtonDef, BoardRefusal> readButton(const Json &object, int index)
{
    if (!object.is_object()) {
        BoardRefusal refusal = BoardRefusal::of(BoardRefusal::Kind::buttonNotObject);
        refusal.button = index;
        return Result<ButtonDef, BoardRefusal>::failure(refusal);
    }
    Reader in(object, index);
    ButtonDef button;
    button.id = in.requiredString("id");
    button.name = in.requiredString("name");
    button.group = in.optionalString("group").value_or(QString());
    // No fallback: a button must state its kind, whereas mode, shape and font may be left out.
    button.kind = in.enumeration<ButtonKind>("kind", std::nullopt);
    button.mode = in.enumeration<CaptureMode>("mode", CaptureMode::automatic);
    // 5000 and 3000 match the defaults in ButtonDef and apply when the time is absent or null.
    // They also fill in for a value of the wrong type, but then the failure is already recorded.
    button.preMs
        = std::chrono::milliseconds(limitedMilliseconds(in.number("preMs", false).value_or(5000)));
    button.postMs
        = std::chrono::milliseconds(limitedMilliseconds(in.number("postMs", false).value_or(3000)));
    button.exclusionGroup = in.optionalString("exclusionGroup");
    button.autoAdd = in.flag("autoAdd");
    if (auto key = in.number("key", false))
        button.key = static_cast<KeyId>(*key);
    const double x = in.real("x");
    const double y = in.real("y");
    const double w = in.real("w");
    const double h = in.real("h");
    button.bounds = QRectF(x, y, w, h);
    // Keeps the low 32 bits, so a colour written as a signed number also works: -1 becomes
    // 0xFFFFFFFF. The 0 is only a placeholder, as a missing colour is a failure.
    button.color = static_cast<Argb>(in.number("color", true).value_or(0) & 0xFFFFFFFF);
    button.shape = in.enumeration<ButtonShape>("shape", ButtonShape::rect);
    button.font = in.enumeration<FontPreset>("font", FontPreset::medium);
    // The members above were read without stopping, so the button may hold placeholders until this
    // test has passed.
    if (in.failed())
        return Result<ButtonDef, BoardRefusal>::failure(in.error());
    return button;
}

Result<ButtonDef, BoardRefusal> buttonFromJson(const Json &object)
{
    return readButton(object, 0);
}

Json boardToJson(const Board &board)
{
    Json json = Json::object();
    json["format"] = kFormat;
    json["version"] = 1;
    json["name"] = toUtf8(board.name);
    json["background"] = enumName(board.background);
    json["color"] = board.color;
    json["imagePath"] = board.imagePath ? Json(toUtf8(*board.imagePath)) : Json();
    Json buttons = Json::array();
    for (const auto &button : board.buttons)
        buttons.push_back(buttonToJson(button));
    json["buttons"] = std::move(buttons);
    return json;
}

namespace {
enum class BadButton { refuseBoard, leaveOut };

// Checks the format mark first, then the board's own members, then the buttons. A fault in the
// board itself refuses it in both modes; badButton matters only inside the loop.
Result<BoardLeavingOutButtons, BoardRefusal> readBoard(const Json &object, BadButton badButton)
{
    using Failure = Result<BoardLeavingOutButtons, BoardRefusal>;
    const auto notBoardFile = BoardRefusal::of(BoardRefusal::Kind::notBoardFile);
    if (!object.is_object())
        return Failure::failure(notBoardFile);
    const auto format = object.find("format");
    if (format == object.end() || *format != kFormat)
        return Failure::failure(notBoardFile);

    Reader in(object, 0);
    BoardLeavingOutButtons read;
    Board &board = read.board;
    board.name = in.optionalString("name").value_or(QStringLiteral("Coding board"));
    board.background = in.enumeration<BoardBackground>("background", BoardBackground::plain);
    board.color = static_cast<Argb>(in.number("color", false).value_or(0xFF7F7F7F) & 0xFFFFFFFF);
    board.imagePath = in.optionalString("imagePath");
    const Json *buttons = in.member("buttons");
    // An earlier failure keeps its place as the reason. Once the next test has passed, buttons is
    // known to be a list, which the loop relies on.
    if (!in.failed() && (!buttons || !buttons->is_array()))
        in.fail("buttons", buttons ? Flaw::notList : Flaw::missing);
    if (in.failed())
        return Failure::failure(in.error());

    board.buttons.reserve(buttons->size());
    for (std::size_t i = 0; i < buttons->size(); ++i) {
        // Shifted by one because 0 means the board itself: the first entry of the list is reported
        // as button 1.
        auto button = readButton((*buttons)[i], static_cast<int>(i) + 1);
        if (button)
            board.buttons.push_back(std::move(button).value());
        else if (badButton == BadButton::leaveOut)
            ++read.buttonsLeftOut;
        else
            return Failure::failure(button.error());
    }
    return read;
}
} // namespace

Result<Board, BoardRefusal> boardFromJson(const Json &object)
{
    auto read = readBoard(object, BadButton::refuseBoard);
    if (!read)
        return Result<Board, BoardRefusal>::failure(read.error());
    // Only the board is passed on; with refuseBoard the count of buttons left out is still 0 here.
    return std::move(read.value().board);
}

Result<BoardLeavingOutButtons, BoardRefusal> boardFromJsonLeavingOutButtons(const Json &object)
{
    return readBoard(object, BadButton::leaveOut);
}
