#include "support/FormDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>
#include <vector>

namespace testkit {

// The drivers alive, in creation order, and the one timer that looks for a
// new modal form for all of them: a form is seen once and given to one driver.
class FormDriverRegistro {
public:
    static FormDriverRegistro &instancia()
    {
        static FormDriverRegistro registro;
        return registro;
    }

    void entrar(FormDriver *driver)
    {
        m_drivers.push_back(driver);
        if (!m_timer) {
            m_timer = std::make_unique<QTimer>();
            m_timer->setInterval(5);
            QObject::connect(m_timer.get(), &QTimer::timeout, [this] { verificar(); });
            m_timer->start();
        }
    }

    void sair(FormDriver *driver)
    {
        std::erase(m_drivers, driver);
        if (m_drivers.empty()) {
            // The next driver starts afresh, as a driver of its own always did.
            m_timer.reset();
            m_vistos.clear();
        }
    }

private:
    void verificar()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        m_vistos.removeAll(nullptr);
        if (m_vistos.contains(modal))
            return;
        m_vistos << modal;
        // Answered from a timer of its own: the polling timer is not delivered
        // again while its own slot runs, and the action may open the next form.
        // The driver is chosen then, among those still alive.
        QPointer<QWidget> alvo(modal);
        QTimer::singleShot(0, m_timer.get(), [this, alvo] {
            if (alvo)
                atender(alvo);
        });
    }

    void atender(QWidget *form)
    {
        for (FormDriver *driver : m_drivers)
            if (driver->espera(form)) {
                driver->atender(form);
                return;
            }
        for (FormDriver *driver : m_drivers)
            if (!driver->cumprido()) {
                driver->recusar(form);
                return;
            }
        if (!m_drivers.empty())
            m_drivers.back()->recusar(form);
    }

    std::vector<FormDriver *> m_drivers;
    std::unique_ptr<QTimer> m_timer;
    QList<QPointer<QWidget>> m_vistos;
};

FormDriver::FormDriver()
{
    FormDriverRegistro::instancia().entrar(this);
}

FormDriver::~FormDriver()
{
    FormDriverRegistro::instancia().sair(this);
}

QStringList FormDriver::pendentes() const
{
    QStringList nomes;
    for (const Esperado &e : m_esperados)
        nomes << QString::fromLatin1(e.tipo->className());
    return nomes;
}

bool FormDriver::espera(const QWidget *form) const
{
    return !m_esperados.empty() && form->metaObject()->inherits(m_esperados.front().tipo);
}

void FormDriver::atender(QWidget *form)
{
    Esperado proximo = std::move(m_esperados.front());
    m_esperados.pop_front();
    m_atendidos << QString::fromLatin1(proximo.tipo->className());
    proximo.acao(form);
}

void FormDriver::recusar(QWidget *form)
{
    m_inesperados << QString::fromLatin1(form->metaObject()->className());
    if (auto *dialogo = qobject_cast<QDialog *>(form))
        dialogo->reject();
    else
        form->close();
}

} // namespace testkit
