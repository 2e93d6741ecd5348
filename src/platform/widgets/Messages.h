#pragma once
// The program's message boxes: every notice, warning, error and Yes/No question
// goes through here, titled "QelSoftware". Questions default to "Não". A plain
// box has no icon and the program's own title ("Falha na gravação! ...").
// Tests install ScriptedAnswers so that no modal box ever blocks them.

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class QMessageBox;
class QWidget;

namespace qel::msg {

enum class Kind { Information, Warning, Error, Question, Plain };
enum class Answer { Ok, Yes, No };

inline constexpr const char *kTitle = "QelSoftware";

void information(const QString &text, QWidget *parent = nullptr);
void warning(const QString &text, QWidget *parent = nullptr);
void error(const QString &text, QWidget *parent = nullptr);
void plain(const QString &text, QWidget *parent = nullptr);
// True when the user answered "Sim".
bool question(const QString &text, QWidget *parent = nullptr);
// The same question under a title of its own (a few old boxes carry one).
bool questionTitled(const QString &title, const QString &text, QWidget *parent = nullptr);
// A stop box under a title of its own.
void errorTitled(const QString &title, const QString &text, QWidget *parent = nullptr);
// A question whose preselected button (Enter, and a script's default) is
// `preselected` instead of "Não".
bool question(const QString &text, QWidget *parent, Answer preselected);
Answer show(Kind kind, const QString &text, QWidget *parent = nullptr);

// The box as it is shown (title, icon, buttons, default); not yet executed.
std::unique_ptr<QMessageBox> createBox(Kind kind, const QString &text, QWidget *parent = nullptr);

// Who answers the boxes. The default shows the real dialog.
class Responder {
public:
    virtual ~Responder() = default;
    virtual Answer respond(Kind kind, const QString &text, QWidget *parent) = 0;
    // A box under a title of its own; by default answered as any other.
    virtual Answer respondTitled(Kind kind, const QString &text, const QString &title, QWidget *parent)
    {
        Q_UNUSED(title);
        return respond(kind, text, parent);
    }
    // A question with another preselected answer; by default as respond().
    virtual Answer respondQuestion(const QString &text, QWidget *parent, Answer preselected)
    {
        Q_UNUSED(preselected);
        return respond(Kind::Question, text, parent);
    }
};

// Installs `responder` (nullptr: the real dialogs again); returns the previous.
// The caller keeps ownership.
Responder *setResponder(Responder *responder);

struct Shown {
    Kind kind;
    QString text;
    QString title = {}; // empty: the program's own
};

// Answers questions from a queue, in order; with the queue empty a question
// gets its default, "Não". Notices take no answer from the queue. Every box is
// recorded. Installed while it lives.
class ScriptedAnswers : public Responder {
public:
    ScriptedAnswers();
    ~ScriptedAnswers() override;
    ScriptedAnswers(const ScriptedAnswers &) = delete;
    ScriptedAnswers &operator=(const ScriptedAnswers &) = delete;

    ScriptedAnswers &answer(Answer next);
    ScriptedAnswers &answerYes() { return answer(Answer::Yes); }
    ScriptedAnswers &answerNo() { return answer(Answer::No); }

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    int pendingAnswers() const { return int(m_queue.size()); }
    void clear();

    Answer respond(Kind kind, const QString &text, QWidget *parent) override;
    Answer respondTitled(Kind kind, const QString &text, const QString &title, QWidget *parent) override;
    // With the queue empty, the question's preselected answer.
    Answer respondQuestion(const QString &text, QWidget *parent, Answer preselected) override;

private:
    std::deque<Answer> m_queue;
    QList<Shown> m_shown;
    Responder *m_previous = nullptr;
};

} // namespace qel::msg
