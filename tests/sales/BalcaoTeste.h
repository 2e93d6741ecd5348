#pragma once
// The counter as a test opens it: logged in as ADMIN (user 1), shown and
// active, so that focus moves are field exits.
//
//   auto f = balcaoteste::abrir();
//   f->btbtnAbrirVenda->click();

#include "sales/balcao/untControleVenda.h"

#include <QtTest>

#include <memory>

namespace balcaoteste {

inline std::unique_ptr<TfrmControleVenda> abrir()
{
    auto form = std::make_unique<TfrmControleVenda>();
    form->sessao().IdUsuarioLogado = 1;
    form->sessao().NomeUsuarioLogado = QStringLiteral("ADMIN");
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the counter did not become active");
    return form;
}

} // namespace balcaoteste
