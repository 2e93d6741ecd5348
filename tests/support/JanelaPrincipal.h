#pragma once
// The main window of a subsystem's test: built as the program builds it
// (no pause at opening), known as frmPrincipal while it lives, and with the
// subsystem registered on it.
//
//   testkit::JanelaPrincipal janela(m_loja->dados(), vendas::registrarVendas);
//   janela.entrar(1, "ADMIN");                  // who logged in
//   janela->AplicarAcesso(QString(150, 'S'));
//   janela->executarComando("movimento.orcamento");

#include "app/untPrincipal.h"

#include "kit/acesso/UsuarioLogado.h"

#include <chrono>
#include <type_traits>

namespace testkit {

class JanelaPrincipal {
public:
    // `registrar` takes the window (vendas::registrarVendas) or nothing
    // (cadastros::registrarFormularios).
    template <class Registro>
    JanelaPrincipal(TDados &dados, Registro &&registrar)
        : m_janela(dados, std::chrono::milliseconds(0))
    {
        frmPrincipal = &m_janela;
        if constexpr (std::is_invocable_v<Registro, TfrmPrincipal &>)
            registrar(m_janela);
        else
            registrar();
    }
    ~JanelaPrincipal()
    {
        if (frmPrincipal == &m_janela)
            frmPrincipal = nullptr;
    }
    JanelaPrincipal(const JanelaPrincipal &) = delete;
    JanelaPrincipal &operator=(const JanelaPrincipal &) = delete;

    void entrar(int id, const QString &nome)
    {
        acesso::usuarioLogado().id = id;
        acesso::usuarioLogado().nome = nome;
    }

    TfrmPrincipal &operator*() { return m_janela; }
    TfrmPrincipal *operator->() { return &m_janela; }
    TfrmPrincipal *get() { return &m_janela; }

private:
    TfrmPrincipal m_janela;
};

} // namespace testkit
