#pragma once
// What the tests of the payment form and the card dialogs share: the sale
// controller's database fixture (tills, cash accounts, sale settings) with
// payment types of their own, a sale of one line, a station settings file
// with or without TEF, the card-client stand-in installed as the station's
// client, and the message hook.  Used by the *_test.cpp files only.

#include "core/UConstantes.h"
#include "devices/EstacaoTeste.h"
#include "sale/controller/VendaControllerTeste.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace pagamentoteste {

using formsteste::Esperar;
using formsteste::Processar;
using formsteste::QuandoModal;

// Types the text into the field as a cashier would (its old text selected first).
inline void DigitarValor(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  if (texto.isEmpty()) {
    formsteste::Tecla(e, Qt::Key_Backspace);
    return;
  }
  for (QChar c : texto)
    formsteste::Tecla(e, c == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                      QString(c));
}

class Pagamento : public vendacontroleteste::VendaBanco {
 protected:
  void SetUp() override {
    VendaBanco::SetUp();
    if (HasFatalFailure()) return;
    SemTipos();
    Exec("DELETE FROM configuracoes WHERE grupo IN ('VENDAS', 'SAT', 'NFE', 'NFCE')");
    hook = std::make_unique<testsupport::DialogHook>();
    ufAnterior = Empresa.UF;
    Empresa.UF = QStringLiteral("SP");
  }
  void TearDown() override {
    delete espera;
    venda.reset();
    hook.reset();
    Empresa.UF = ufAnterior;
    VendaBanco::TearDown();
  }

  void SemTipos() {
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("TRUNCATE TABLE tipo_pg");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  // Payment types as (code, description, tPag) rows.
  void Tipos(std::initializer_list<std::tuple<const char*, const char*, int>> tipos) {
    for (const auto& [cod, desc, tpag] : tipos)
      Exec(QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('%1', '%2', %3)")
               .arg(QLatin1String(cod), QLatin1String(desc))
               .arg(tpag));
  }
  // A sale of one line at that price.
  void Venda(const char* valor) {
    venda = std::make_unique<TVenda>(connection(), TModoVenda::VendaBalcao);
    venda->NewVenda();
    venda->AddItem(vendacontroleteste::NovaLinha(valor));
  }
  // The station with TEF on (back end 0 D-TEF, 1 SiTef) and the stand-in as its client.
  std::shared_ptr<vendacontroleteste::TTEFTeste> ComTEF(int tipo = 0) {
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>(
        QStringLiteral("[MiniImpressora]\nfabricante=3\n[TEF]\nAtivarTEF=True\nTipo=%1\n").arg(tipo).toUtf8());
    auto tef = std::make_shared<vendacontroleteste::TTEFTeste>();
    TEFGlobal = tef;
    return tef;
  }

  static void Digitar(QLineEdit* e, const QString& texto) { DigitarValor(e, texto); }
  static void Mostrar(QWidget* w) {
    w->show();
    w->activateWindow();
    Esperar([w] { return QApplication::activeWindow() == w; });
  }

  // Runs f on each modal window shown until it answers true (the watch ends with the test).
  void QuandoTef(std::function<bool(QWidget*)> f) {
    delete espera;
    espera = new QTimer;
    espera->setInterval(5);
    QTimer* t = espera;
    QObject::connect(t, &QTimer::timeout, [t, f] {
      QWidget* m = QApplication::activeModalWidget();
      if (m && m->isVisible() && f(m)) t->stop();
    });
    t->start();
  }

  QTimer* espera = nullptr;
  std::unique_ptr<TVenda> venda;
  std::unique_ptr<testsupport::DialogHook> hook;
  QString ufAnterior;
};

}  // namespace pagamentoteste
