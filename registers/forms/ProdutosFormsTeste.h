#pragma once
// What the tests of the product screens share: the whole schema (the
// product registers' fixture), the shared connection as the data module
// opens it (no autocommit, read committed), the data module's shared
// queries on it, an MDI area with the product screens registered, and the
// message hook.  Used by the *_test.cpp files only.

#include "core/UConstantes.h"
#include "testsupport/ProdutosTeste.h"
#include "registers/forms/UfchDetalhesProduto.h"
#include "registers/forms/UfchProdutos.h"
#include "registers/forms/UlstProtudos.h"
#include "registers/forms/URegistroProdutos.h"
#include "sale/TextosTeste.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>

#include <memory>

// Readable texts in the failures.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace produtosformsteste {

using formsteste::Esperar;
using formsteste::Processar;
using formsteste::QuandoModal;

class TelasProdutos : public produtosteste::BancoProdutos {
 protected:
  QString NomeApp() const { return db().name() + QStringLiteral("_app"); }
  QSqlDatabase App() const { return QSqlDatabase::database(NomeApp()); }
  void Sql(const QString& s) {
    QSqlDatabase a = App();
    testsupport::Exec(a, s);
  }

  void SetUp() override {
    if (QSqlDatabase::contains(NomeApp())) Sql(QStringLiteral("ROLLBACK"));
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    if (!QSqlDatabase::contains(NomeApp())) {
      QSqlDatabase app = testsupport::OpenConnection(NomeApp(), db().name());
      testsupport::Exec(app, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
      testsupport::Exec(app, "SET SESSION autocommit = 0");
    }
    Exec("DELETE FROM configuracoes WHERE grupo IN ('NFCE', 'SAT', 'GERENCIALPRODUTOS', 'CONCULTAS')");
    Exec("DELETE FROM ncm");
    Exec("DELETE FROM cest");
    Exec("DELETE FROM aliquotas");
    Exec("DELETE FROM produtos_imagem");
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo) VALUES "
         "(5, 1, 'COMBUSTIVEIS', 'C', '00')");
    Exec("INSERT INTO ncm (codNcm, descricao) VALUES ('22030000', 'CERVEJAS'), ('10063021', 'ARROZ')");
    crtAnterior = Empresa.CRT;
    Empresa.CRT = 3;
    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    area = std::make_unique<QMdiArea>();
    area->resize(1280, 900);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    TConsultasDM1* c = consultas.get();
    QSqlDatabase con = App();
    RegistrarTelasProdutos(*mdi, c, con);
    area->show();
    area->activateWindow();
    ASSERT_TRUE(Esperar([this] { return QApplication::activeWindow() == area.get(); }));
  }

  void TearDown() override {
    if (area) {
      area->closeAllSubWindows();
      Processar();
    }
    MDIGlobal = nullptr;
    TlstProtudos::AbrirAjustePorGrupo() = nullptr;
    area.reset();
    mdi.reset();
    Processar();
    consultas.reset();
    hook.reset();
    if (QSqlDatabase::contains(NomeApp())) Sql(QStringLiteral("ROLLBACK"));
    Empresa.CRT = crtAnterior;
  }

  template <class T>
  T* Aberta(const char* classe) const {
    return dynamic_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
  }
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    return Aberta<T>(classe);
  }

  // The record form on a new product (insert) or on a stored one (edit).
  TfchProdutos* Ficha(const QVariant& id = {}) {
    TQuery* q = consultas->zqProdutos;
    if (!q->Active()) q->Open();
    if (id.isValid()) {
      EXPECT_TRUE(q->Locate(QStringLiteral("idProduto"), id));
      q->Edit();
    } else {
      q->Append();
    }
    return Abrir<TfchProdutos>("TfchProdutos");
  }
  void Definir(const QList<QPair<QString, QVariant>>& valores) {
    for (const auto& [campo, valor] : valores) consultas->zqProdutos->FieldByName(campo).SetValue(valor);
  }
  // A numeric column as a plain number ("158.3318", "95").
  QString Num(const char* campo) const {
    return QString::number(consultas->zqProdutos->FieldByName(QString::fromLatin1(campo)).AsFloat(), 'g', 15);
  }
  QString Campo(const char* campo) const { return consultas->zqProdutos->FieldByName(QString::fromLatin1(campo)).AsString(); }

  // A product that passes every check of the record (regular regime, goods
  // group 1, NCM without CEST rows, all CSTs), on the form just opened.
  TfchProdutos* NovoValido(const QList<QPair<QString, QVariant>>& mudancas = {}) {
    TfchProdutos* f = Ficha();
    Definir({{"nome", "CERVEJA LATA"}, {"idgrupoProduto", 1}, {"grupo", "GERAL"}, {"tipo", "P"}, {"ncm", "22030000"},
             {"valCompra", "10"}, {"valAquisicao", "10"}, {"valVenda", "20"}, {"un", "UN"}, {"cstICMS", "000"},
             {"cstPIS", "01"}, {"cstCOFINS", "01"}, {"cstICMSEnt", "000"}, {"cstPISEnt", "50"}, {"cstCOFINSEnt", "50"}});
    Definir(mudancas);
    f->CarregarFicha();
    return f;
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
  int crtAnterior = 0;
};

}  // namespace produtosformsteste
