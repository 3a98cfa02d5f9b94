#pragma once
// What the tests of the finance screens share: the suite's database with the
// program's whole schema, emptied of the finance rows before each test, with
// payment types DN and CH, cash accounts 1.01 (credit), 1.02 (credit,
// transfer), 2.01 (debit), 2.02 (debit, transfer) and the group 9, tills 1,
// 2 and 3 of operator 1 (logged in), customer 5, supplier 6 and employees 7
// and 8; the screens' connection as the data module opens it (no
// autocommit, read committed) with the shared queries on it, an MDI area
// with the finance screens registered, the message hook, the scripted text
// prompt and a stand-in of the printed documents that records what it is
// handed.  Used by the *_test.cpp files only.

#include "core/UConstantes.h"
#include "finance/forms/UDocumentosFinanceiros.h"
#include "finance/forms/UFinanceiroForms.h"
#include "finance/forms/URegistroFinanceiro.h"
#include "sale/TextosTeste.h"
#include "sale/till/UControleCaixa.h"
#include "schema/uFactorySQLUpdate.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UMDI.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <memory>

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" , ")).toStdString() << '}'; }

namespace financeirotelas {

using formsteste::Esperar;
using formsteste::Processar;
using formsteste::QuandoModal;

// Records what the screens hand to the printed documents.
class TDocumentosGravados : public IDocumentosFinanceiros {
 public:
  QStringList* Log;
  explicit TDocumentosGravados(QStringList* log) : Log(log) {}
  void ReciboConta(QWidget*, const QString& idConta, bool direto) override {
    *Log << QStringLiteral("recibo %1%2").arg(idConta, direto ? QStringLiteral(" direto") : QString());
  }
  void CarneBloqueto(QWidget*, TTipoOrigem t, const QString& id) override {
    *Log << QStringLiteral("carne %1 %2").arg(int(t)).arg(id);
  }
  void UnicoBoleto(QWidget*, const QString& ids) override { *Log << QStringLiteral("boleto ") + ids; }
  void CarneBoleto(QWidget*, const QString& tipo, const QString& id) override {
    *Log << QStringLiteral("carne boleto %1 %2").arg(tipo, id);
  }
  void NotaPromissoria(QWidget*, const TNotaPromissoria& n) override {
    *Log << QStringLiteral("nota %1 %2 / %3 %4").arg(n.Numero, n.Emitente.Nome, n.Credor.Nome, n.Valor.ToString(2));
  }
  void MovimentacaoCaixa(QWidget*, const TMovimentacaoCaixa& m) override {
    *Log << QStringLiteral("movimento %1 | %2 | %3").arg(m.Caixa, m.SaldoAnterior, m.Total);
    Ultimo = m;
  }
  TMovimentacaoCaixa Ultimo;
};

class Telas : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Sql("ROLLBACK");
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"descriminacao", "cheques", "livro_caixa", "contas", "tipo_pg", "operador_caixa", "caixas",
                          "contas_caixa", "centro_custo", "diferenca", "entrada_operadores", "banco_horas",
                          "plano_vendas", "pessoas", "acesso_operadores", "bancos"})
      Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("DELETE FROM configuracoes WHERE grupo IN ('CONTAS', 'INFOGERAL', 'CONCULTAS')");
    Sql("INSERT INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
    Sql("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CH', 'CHEQUE', 2)");
    Sql("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
        "('1.01', 'VENDAS', 'L', 'C', 0), ('1.02', 'SUPRIMENTO', 'L', 'C', 1), ('2.01', 'DESPESAS', 'L', 'D', 0), "
        "('2.02', 'SANGRIA', 'L', 'D', 1), ('9', 'GRUPO', 'S', 'C', 0)");
    Sql("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'UM'), (2, 'C', 'DOIS'), (3, 'C', 'TRES')");
    Sql("INSERT INTO operador_caixa (idOperador, idCaixa) VALUES (1, 1), (1, 2), (1, 3)");
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, tpFornecedor, tpFuncionario) VALUES "
        "(5, 'CLIENTE CINCO', 'S', 'N', 'N'), (6, 'FORNECEDOR SEIS', 'N', 'S', 'N'), "
        "(7, 'FUNCIONARIO A', 'N', 'N', 'S'), (8, 'FUNCIONARIO B', 'N', 'N', 'S')");
    Sql("COMMIT");
    IdOperadorLogado = QStringLiteral("1");
    TipoContaAtual = QStringLiteral("C");

    consultas = std::make_unique<TConsultasDM1>(App());
    for (TQuery* q : consultas->Consultas()) TFactorySQLUpdate::Create(q);
    hook = std::make_unique<testsupport::DialogHook>();
    TControleCaixa::DeleteInstance();
    TControleCaixa::GetInstance(App());
    documentos.clear();
    SetDocumentosFinanceiros(std::make_unique<TDocumentosGravados>(&documentos));
    respostas.clear();
    perguntas.clear();
    promptAnterior = FinanceiroForms::PedirTexto();
    FinanceiroForms::PedirTexto() = [this](QWidget*, const QString& titulo, const QString& prompt, QString& valor) {
      perguntas << titulo + QStringLiteral(": ") + prompt;
      if (respostas.empty()) return false;
      const auto r = respostas.front();
      respostas.pop_front();
      if (!r) return false;
      valor = *r;
      return true;
    };
    area = std::make_unique<QMdiArea>();
    area->resize(1280, 860);
    mdi = std::make_unique<TMDI>();
    mdi->SetFormPai(area.get());
    MDIGlobal = mdi.get();
    RegistrarTelasFinanceiro(*mdi, consultas.get(), App());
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
    area.reset();
    mdi.reset();
    Processar();
    FinanceiroForms::PedirTexto() = promptAnterior;
    SetDocumentosFinanceiros(nullptr);
    TControleCaixa::DeleteInstance();
    hook.reset();
    consultas.reset();
    Sql("ROLLBACK");
  }

  // Chooses the item "[codigo] ..." as the operator would (the change signals run).
  static void Escolher(QComboBox* cb, const QString& codigo) {
    for (int i = 0; i < cb->count(); ++i)
      if (cb->itemText(i).startsWith(QLatin1Char('[') + codigo + QLatin1Char(']'))) {
        cb->setCurrentIndex(i);
        return;
      }
    ADD_FAILURE() << cb->objectName().toStdString() << ": no item " << codigo.toStdString();
  }
  // Opens the screen of that class and gives it, created and shown.
  template <class T>
  T* Abrir(const char* classe) {
    mdi->CriaForm(QString::fromLatin1(classe));
    Processar();
    auto* f = qobject_cast<T*>(mdi->FindForm(QString::fromLatin1(classe)));
    EXPECT_TRUE(f) << classe;
    return f;
  }
  // The next answers of the text prompt (nullopt: Cancel).
  void Responder(std::initializer_list<std::optional<QString>> r) {
    for (const auto& x : r) respostas.push_back(x);
  }

  std::unique_ptr<TConsultasDM1> consultas;
  std::unique_ptr<testsupport::DialogHook> hook;
  std::unique_ptr<QMdiArea> area;
  std::unique_ptr<TMDI> mdi;
  QStringList documentos;
  std::deque<std::optional<QString>> respostas;
  QStringList perguntas;
  FinanceiroForms::TPedirTexto promptAnterior;
};

}  // namespace financeirotelas
