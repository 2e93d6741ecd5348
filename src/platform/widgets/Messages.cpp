#include "platform/widgets/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qel::msg {

namespace {

class DialogResponder : public Responder {
public:
    Answer respond(Kind kind, const QString &text, QWidget *parent) override
    {
        return run(kind, *createBox(kind, text, parent));
    }

    Answer respondTitled(Kind kind, const QString &text, const QString &title, QWidget *parent) override
    {
        std::unique_ptr<QMessageBox> box = createBox(kind, text, parent);
        box->setWindowTitle(title);
        return run(kind, *box);
    }

private:
    static Answer run(Kind kind, QMessageBox &box)
    {
        box.exec();
        if (kind != Kind::Question)
            return Answer::Ok;
        return box.clickedButton() == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
    }
    Answer respondQuestion(const QString &text, QWidget *parent, Answer preselected) override
    {
        std::unique_ptr<QMessageBox> box = createBox(Kind::Question, text, parent);
        if (preselected == Answer::Yes)
            box->setDefaultButton(QMessageBox::Yes);
        box->exec();
        return box->clickedButton() == box->button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
    }
};

DialogResponder &dialogs()
{
    static DialogResponder instance;
    return instance;
}

Responder *current = nullptr;

} // namespace

std::unique_ptr<QMessageBox> createBox(Kind kind, const QString &text, QWidget *parent)
{
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                   : QApplication::activeWindow();
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(kind == Kind::Plain ? QApplication::applicationDisplayName() : QString::fromLatin1(kTitle));
    box->setText(text);
    switch (kind) {
    case Kind::Information: box->setIcon(QMessageBox::Information); break;
    case Kind::Warning: box->setIcon(QMessageBox::Warning); break;
    case Kind::Error: box->setIcon(QMessageBox::Critical); break;
    case Kind::Question: box->setIcon(QMessageBox::Question); break;
    case Kind::Plain: box->setIcon(QMessageBox::NoIcon); break;
    }
    if (kind == Kind::Question) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box->button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box->setDefaultButton(QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box->setDefaultButton(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
    }
    return box;
}

Responder *setResponder(Responder *responder)
{
    Responder *previous = current;
    current = responder;
    return previous;
}

Answer show(Kind kind, const QString &text, QWidget *parent)
{
    Responder *responder = current ? current : &dialogs();
    return responder->respond(kind, text, parent);
}

void information(const QString &text, QWidget *parent) { show(Kind::Information, text, parent); }
void warning(const QString &text, QWidget *parent) { show(Kind::Warning, text, parent); }
void error(const QString &text, QWidget *parent) { show(Kind::Error, text, parent); }
void plain(const QString &text, QWidget *parent) { show(Kind::Plain, text, parent); }

bool question(const QString &text, QWidget *parent)
{
    return show(Kind::Question, text, parent) == Answer::Yes;
}

bool questionTitled(const QString &title, const QString &text, QWidget *parent)
{
    Responder *responder = current ? current : &dialogs();
    return responder->respondTitled(Kind::Question, text, title, parent) == Answer::Yes;
}

void errorTitled(const QString &title, const QString &text, QWidget *parent)
{
    Responder *responder = current ? current : &dialogs();
    responder->respondTitled(Kind::Error, text, title, parent);
}

bool question(const QString &text, QWidget *parent, Answer preselected)
{
    Responder *responder = current ? current : &dialogs();
    return responder->respondQuestion(text, parent, preselected) == Answer::Yes;
}

ScriptedAnswers::ScriptedAnswers()
    : m_previous(setResponder(this))
{
}

ScriptedAnswers::~ScriptedAnswers()
{
    setResponder(m_previous);
}

ScriptedAnswers &ScriptedAnswers::answer(Answer next)
{
    m_queue.push_back(next);
    return *this;
}

QStringList ScriptedAnswers::texts() const
{
    QStringList list;
    for (const Shown &s : m_shown)
        list << s.text;
    return list;
}

void ScriptedAnswers::clear()
{
    m_queue.clear();
    m_shown.clear();
}

Answer ScriptedAnswers::respondTitled(Kind kind, const QString &text, const QString &title, QWidget *parent)
{
    const Answer answer = respond(kind, text, parent);
    m_shown.last().title = title;
    return answer;
}

Answer ScriptedAnswers::respond(Kind kind, const QString &text, QWidget *)
{
    m_shown.append({kind, text});
    if (kind != Kind::Question)
        return Answer::Ok;
    if (m_queue.empty())
        return Answer::No;
    const Answer next = m_queue.front();
    m_queue.pop_front();
    return next == Answer::Yes ? Answer::Yes : Answer::No;
}

Answer ScriptedAnswers::respondQuestion(const QString &text, QWidget *, Answer preselected)
{
    m_shown.append({Kind::Question, text});
    if (m_queue.empty())
        return preselected == Answer::Yes ? Answer::Yes : Answer::No;
    const Answer next = m_queue.front();
    m_queue.pop_front();
    return next == Answer::Yes ? Answer::Yes : Answer::No;
}

} // namespace qel::msg
