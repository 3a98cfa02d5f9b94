// The service screens as the menu opens them: the list of a week and a
// situation, the service record with its items, the item record with its
// taxes, the service-provision codes, the printed RPS (read back from its
// PDF) and the services-per-day report.

#include "documents/forms/TelasDocumentosTeste.h"
#include "documents/forms/UCps.h"
#include "documents/forms/UServicosComum.h"
#include "documents/forms/UfchServicos.h"
#include "documents/forms/UfmdServicos.h"
#include "documents/forms/UlstServicos.h"
#include "documents/forms/UrptNfse.h"
#include "documents/forms/UrptServicosEmitidosNoDia.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UPreviewRelatorio.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UlstAuxiliar.h"
#include "testsupport/LeituraPdf.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiSubWindow>

namespace {

using TelasServicos::TValoresItem;

// Amounts are read from text so that the expected values do not pass through a double either.
Currency M(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }

TEST(CalculoItemServico, BasesEImpostosExatos) {
  struct Caso {
    const char *valUn, *qtde, *deducoes, *descInc, *aliq;
    const char *sub, *bcISS, *vISS;
  };
  // In the third row 19.99 x 0.333 = 6.65667 is rounded to 6.6567 before the tax is taken, and 3 %
  // of that, 0.199701, gives 0.1997. In the last row the discount of 234.5 brings the base to
  // 1000, of which 0.01 % is 0.1.
  const Caso casos[] = {
      {"10", "3", "2", "1", "5", "30", "27", "1.35"},
      // Four decimals at every step, half away from zero, no binary noise.
      {"0.3333", "3", "0", "0", "2.5", "0.9999", "0.9999", "0.025"},
      {"19.99", "0.333", "0", "0", "3", "6.6567", "6.6567", "0.1997"},
      {"1234.5", "1", "0", "234.5", "0.01", "1234.5", "1000", "0.1"},
  };
  for (const Caso& c : casos) {
    TValoresItem v;
    v.valUn = M(c.valUn);
    v.qtde = M(c.qtde);
    v.deducoes = M(c.deducoes);
    v.descIncondicional = M(c.descInc);
    v.aliquotaISS = M(c.aliq);
    v.pPIS = M("1.65");
    v.pCOFINS = M("7.6");
    // The bases come first: the three tax functions read bcISS, bcPIS and bcCOFINS from the same
    // struct and would work on zeros or old values otherwise.
    TelasServicos::CalcularBases(v);
    TelasServicos::CalcularISS(v);
    TelasServicos::CalcularPIS(v);
    TelasServicos::CalcularCOFINS(v);
    EXPECT_EQ(v.vSubTotal, M(c.sub)) << c.valUn;
    EXPECT_EQ(v.bcPIS, v.vSubTotal);
    EXPECT_EQ(v.bcCOFINS, v.vSubTotal);
    EXPECT_EQ(v.bcISS, M(c.bcISS)) << c.valUn;
    EXPECT_EQ(v.vISS, M(c.vISS)) << c.valUn;
  }
  // The PIS rate of the loop applied to the first case's subtotal: 30 x 1.65 / 100 is 0.495, which
  // needs no rounding.
  EXPECT_EQ(TelasServicos::Percentual(M("30"), M("1.65")), M("0.495"));
  EXPECT_EQ(TelasServicos::Percentual(M("0.0001"), M("50")), M("0.0001"));  // 0.00005 rounds away from zero
  // A negative product that falls on the half: -0.00005 must go to -0.0001 and not to zero, which
  // pins the treatment of the sign in the division.
  EXPECT_EQ(TelasServicos::Produto(M("-0.0001"), M("0.5")), M("-0.0001"));
}

TEST(ListasServico, EspeciesESituacoes) {
  const QStringList fortaleza = TelasServicos::Especies(QStringLiteral("2304400"));
  // Asserted and not merely expected, because the next lines index the list. Seven is the city's
  // six species plus the electronic one that every city gets.
  ASSERT_EQ(fortaleza.size(), 7);
  EXPECT_EQ(fortaleza[1], QString::fromUtf8("[2] Nota Fiscal de Serviços - Série \"A\""));
  EXPECT_EQ(CodigoEntreColchetes(fortaleza[1]), "2");
  EXPECT_EQ(TelasServicos::Especies(QStringLiteral("2211001")).size(), 4);
  // This city code has no list of its own, so it takes the last branch: the item without value,
  // whose bracketed code is empty, then the electronic species.
  const QStringList outra = TelasServicos::Especies(QStringLiteral("3550308"));
  EXPECT_EQ(outra, (QStringList{QStringLiteral("[] Sem Valor"), QString::fromUtf8("[50] Para Nota Fiscal de Serviço Eletrônica")}));
  EXPECT_EQ(CodigoEntreColchetes(outra[0]), "");
  // Both ends and the size are pinned because the item record picks its default situation by
  // position in these lists.
  EXPECT_EQ(TelasServicos::CstSaida().size(), 9);
  EXPECT_TRUE(TelasServicos::CstSaida().first().startsWith("[01] "));
  EXPECT_TRUE(TelasServicos::CstSaida().last().startsWith("[99] "));
  EXPECT_EQ(TelasServicos::CstEntrada().size(), 23);
  EXPECT_TRUE(TelasServicos::CstEntrada().first().startsWith("[50] "));
  EXPECT_TRUE(TelasServicos::CstEntrada().last().startsWith("[99] "));
}

// Fills the tables the service screens read and replaces the modal lookup, the input box, the
// clock and the report preview with recorders, so that a test can drive a whole screen without an
// operator. A test sets `escolher`, `motivo` or a queued answer before the click that needs it.
class TelasServicosTeste : public telasdocumentosteste::TelasDocumentos {
 protected:
  void Preparar() override {
    // With the checks off the tables can be emptied in any order and filled with rows whose
    // parents are not all there; they go on again at the end. MySQL does not go back to verify the
    // rows written meanwhile.
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "rps", "cps", "produtos", "grupo_produtos", "pessoas", "cidades",
                          "vendas"})
      Sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    // Each state occurs once, so the answer "CE" or "SP" given to the city lookup matches exactly
    // one row.
    Sql("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('2304400', 'CE', 'FORTALEZA'), "
        "('3550308', 'SP', 'SAO PAULO')");
    Sql("INSERT INTO grupo_produtos (idgrupoProduto, descricao, tipo, SubTipo) VALUES (1, 'SERVICOS', 'S', '00'), "
        "(2, 'PRODUTOS', 'P', '00')");
    // Products 10 and 11 differ in situation and rates, so a test can tell what the item record
    // took from the chosen one: 11 brings situation 99 and 2 % of ISS, 10 brings 01 and 5 %.
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, cstPIS, pPIS, cstCOFINS, pCOFINS, pSN, "
        "idCnae, codServico, tpManufatura, controleNumSerie, status) VALUES "
        "(10, 1, 'CONSULTORIA', 'UN', 1234.5, '01', 1.65, '01', 7.6, 5, 6209100, '0105', 'T', 'N', 'A'), "
        "(11, 1, 'INSTALACAO', 'UN', 10, '99', 0, '99', 0, 2, 4321500, '0701', 'T', 'N', 'A'), "
        "(12, 2, 'PARAFUSO', 'UN', 1, '01', 0, '01', 0, 0, 0, '', 'T', 'N', 'A')");
    // The taker lives in Sao Paulo; the services are rendered in Fortaleza.
    Sql("INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia, tipo, tpCliente, tpFornecedor, tpFuncionario, "
        "tpVendedor, cpfCnpj, im, codCidade, bairro, logradouro, numero, complemento, cep, tel, email) VALUES "
        "(1, 'TOMADOR LTDA', 'TOMADOR', 'J', 'S', 'N', 'N', 'N', '11.222.333/0001-81', '998877', '3550308', 'BELA VISTA', "
        "'AV PAULISTA', '1000', 'SALA 5', '01310100', '1133334444', 'tomador@exemplo.com.br'), "
        "(7, 'VENDEDOR SETE', 'SETE', 'F', 'N', 'N', 'S', 'S', '', '', '3550308', '', '', '', '', '', '', ''), "
        "(8, 'FORNECEDOR', 'FORN', 'J', 'N', 'S', 'N', 'N', '', '', '2304400', '', '', '', '', '', '', '')");
    // Only services 1 and 2 point at a sale, the first with seller 7 and the second with seller 8,
    // which is what separates them when the daily report is filtered by seller.
    Sql("INSERT INTO vendas (idVenda, idCliente, idVendedor) VALUES (70, 1, 7), (80, 1, 8)");
    // The week of Wednesday 2019-03-13 runs from Monday 11 to Sunday 17.
    Sql("INSERT INTO servicos (idServico, idVenda, idPessoa, modoServ, dtEmissao, statusRps, cancelado, codcidade, "
        "bairro, logradouro, numero, especie, fContinuo, issRetido) VALUES "
        "(1, 70, 1, 'S', '2019-03-11', 'A', 'N', '2304400', 'ALDEOTA', 'RUA B', '20', '2', 'N', 'N'), "
        "(2, 80, 1, 'S', '2019-03-13', 'E', 'N', '2304400', '', '', '', '', 'N', 'N'), "
        "(3, NULL, 1, 'S', '2019-03-17', 'E', 'S', '2304400', '', '', '', '', 'N', 'N'), "
        "(4, NULL, 1, 'S', '2019-03-14', 'R', 'N', '2304400', '', '', '', '', 'N', 'N'), "
        "(5, NULL, 1, 'S', '2019-03-15', 'A', 'S', '2304400', '', '', '', '', 'N', 'N'), "
        "(6, NULL, 1, 'S', '2019-03-18', 'A', 'N', '2304400', '', '', '', '', 'N', 'N'), "
        "(7, NULL, 1, 'S', '2019-03-10', 'A', 'N', '2304400', '', '', '', '', 'N', 'N'), "
        "(8, NULL, 8, 'E', '2019-03-12', 'A', 'N', '2304400', '', '', '', '', 'N', 'N')");
    // Service 1: three active items and a cancelled one; 2: one item; 5: all cancelled.
    Sql("INSERT INTO servicos_itens (idServico, idItem, idProduto, valUn, qtde, vSubTotal, vTotal, bcISS, aliquotaISS, "
        "vISS, deducoes, descCondicional, descIncondicional, vPIS, vCOFINS, cancelado) VALUES "
        "(1, 1, 10, 1234.5, 1, 1234.5, 1234.5, 1234.5, 5, 61.73, 0, 1, 2, 20.37, 93.82, 'N'), "
        "(1, 2, 11, 10, 3, 30, 30, 27, 2, 0.54, 2, 0, 1, 0, 0, 'N'), "
        "(1, 3, 10, 100, 2, 200, 200, 200, 5, 10, 0, 0, 0, 0, 0, 'N'), "
        "(1, 4, 11, 10, 1, 10, 10, 10, 2, 0.2, 0, 0, 0, 0, 0, 'S'), "
        "(2, 1, 11, 10, 2, 20, 20, 20, 2, 0.4, 0, 0, 0, 0, 0, 'N'), "
        "(4, 1, 10, 50, 1, 50, 50, 50, 5, 2.5, 0, 0, 0, 0, 0, 'N'), "
        "(5, 1, 10, 50, 1, 50, 50, 50, 5, 2.5, 0, 0, 0, 0, 0, 'S')");
    // Four free numbers are enough for the three active items of service 1 or the two of a new
    // service. A test about a shortage has to take some away itself.
    Sql("INSERT INTO rps (numero, codVer, disponivel) VALUES (501, 'CV000501', 'S'), (502, 'CV000502', 'S'), "
        "(503, 'CV000503', 'S'), (504, 'CV000504', 'S')");
    Sql("INSERT INTO cps (codServico, descricao) VALUES ('0105', 'LICENCIAMENTO DE PROGRAMAS'), "
        "('0701', 'ENGENHARIA')");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
  }
  void SetUp() override {
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("PRESTADOR SERVICOS LTDA");
    Empresa.NomeFantasia = QStringLiteral("PRESTADOR");
    Empresa.CNPJ = QStringLiteral("11222333000181");
    Empresa.Cidade = QStringLiteral("FORTALEZA");
    Empresa.UF = QStringLiteral("CE");
    Empresa.IM = QStringLiteral("123456");
    // A fixed Wednesday makes every default date predictable: the list opens on the 11th to the
    // 17th, the daily report on the whole of March and a new service on the 13th.
    TelasServicos::Relogio() = [] { return QDate(2019, 3, 13); };
    TelasServicos::MostrarLista() = [this](TlstAuxiliar& l) {
      // The title is recorded even when the lookup is then refused, so a test can check which list
      // was opened. The key in `escolher` is looked for in the first column of the list.
      listas << l.windowTitle();
      if (!escolher.isValid() || !l.zrqAuxiliar->Locate(l.zrqAuxiliar->Fields(0).FieldName, escolher))
        return int(QDialog::Rejected);
      // A key serves one lookup. The next one is refused unless the test sets a key again, so a
      // list that opens unexpectedly does not pick a row silently.
      escolher = QVariant();
      return int(QDialog::Accepted);
    };
    TelasServicos::PedirTexto() = [this](QWidget*, const QString& titulo, const QString& prompt, QString& valor) {
      prompts << titulo + QLatin1Char('|') + prompt;
      if (!motivo) return false;
      valor = *motivo;
      return true;
    };
    // Every preview adds its page count to `paginas`, while the page texts, the PDF and the report
    // pointer are replaced and so describe only the last report shown.
    anteriorPreview = DefinirGanchoPreview([this](TRelatorio& r) {
      paginas << r.NumeroPaginas();
      textos.clear();
      // The pieces of a page are joined with a bar in the order the report gives them, so a test
      // can check that a value comes straight after its label.
      for (int p = 1; p <= r.NumeroPaginas(); ++p) textos << r.TextosPagina(p).join(QLatin1Char('|'));
      pdf = r.GerarPDF();
      relatorio = &r;
    });
    // The screens read this global to tell output from input services. A test of input services
    // turns it off before it opens a window.
    ServicoSaida = true;
    TelasDocumentos::SetUp();
    RegistrarTelasServicos(*mdi, consultas.get(), App());
  }
  void TearDown() override {
    TelasDocumentos::TearDown();
    DefinirGanchoPreview(anteriorPreview);
    // An empty function sends Hoje back to the machine's date.
    TelasServicos::Relogio() = nullptr;
    // The replacement captured this fixture, which is about to be destroyed; the real modal list
    // has to be back before any later test opens a lookup.
    TelasServicos::MostrarLista() = [](TlstAuxiliar& l) { return l.exec(); };
    Empresa = TEmpresa();
    ServicoSaida = false;
  }
  // The text of the PDF last shown, its lines squeezed.
  QString TextoPdf(const char* nome) {
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("r.pdf"));
    QFile arq(f);
    EXPECT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(pdf);
    // Closing flushes the bytes to disk before another program opens the file. The directory, and
    // the file in it, go away when the function returns.
    arq.close();
    // A picture of the first page, to look at (TARV_PAGINA_SERVICOS=prefix).
    if (const char* destino = std::getenv("TARV_PAGINA_SERVICOS")) {
      // With -singlefile pdftoppm adds no page number to the name, so the picture is the prefix, a
      // dash, the given name and the extension.
      testsupport::SaidaDoPrograma(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), f,
                                                                QString::fromLocal8Bit(destino) + QLatin1Char('-') + QLatin1String(nome)});
    }
    // Runs of blanks and line breaks become one blank, so a sentence that the page wraps can still
    // be searched for as one string.
    return testsupport::TextoDoPdf(f).simplified();
  }
  QStringList Ids() {
    QStringList r;
    // Rows are read by number, in the order the query returned them, so the expected lists check
    // the order as well as the selection.
    TQuery* q = consultas->zqServicos;
    for (int i = 0; i < q->RecordCount(); ++i) r << q->ValorNaLinha(i, q->FieldByName(QStringLiteral("idServico")).Index()).toString();
    return r;
  }
  // QLineEdit does not emit editingFinished on setText, so it is emitted by hand; without it the
  // screen would not react as it does to typing. A null editor ends only this helper, not the test
  // that called it.
  static void Digitar(TDBEditEx* e, const QString& t) {
    ASSERT_TRUE(e);
    e->setFocus();
    e->setText(t);
    emit e->editingFinished();
  }
  // The service record on the service (0: a new one), as the list opens it.
  TfmdServicos* AbrirServico(int id) {
    TQuery* s = consultas->zqServicos;
    // The query is shared with the list, so it is closed and its earlier condition removed before
    // the new one is added; two conditions together could leave no row.
    s->Close();
    SQLRemoveWhere(*s, false);
    SQLAddWhere(*s, QStringLiteral("s.idServico = ") + QString::number(id), false);
    s->Open();
    // Id 0 matches no service, so the query opens empty and a row is appended. The record form
    // expects the query to be already inserting or editing when it opens.
    if (id == 0) s->Append();
    else s->Edit();
    return Abrir<TfmdServicos>("TfmdServicos");
  }

  TQuery* it() const { return consultas->zqServicosItens; }

  // A picture of the MDI area at 1366x768, to look at (TARV_TELA_SERVICOS=prefix).
  void Foto(const char* nome) {
    // Pending events are handled even when no picture is asked for, so the layout is settled
    // before the grab and the call behaves alike in both cases.
    formsteste::Processar();
    if (const char* destino = std::getenv("TARV_TELA_SERVICOS"))
      area->grab().save(QString::fromLocal8Bit(destino) + QLatin1Char('-') + QLatin1String(nome) + QStringLiteral(".png"));
  }

  // The first-column value to pick in the next lookup; while it is invalid, lookups are refused.
  QVariant escolher;
  QStringList listas, prompts;
  // Without a value the input box is cancelled. An empty string is different: the operator
  // confirmed but typed nothing, which the screens must treat as a missing reason.
  std::optional<QString> motivo;
  TGanchoPreview anteriorPreview;
  QList<int> paginas;
  QStringList textos;
  QByteArray pdf;
  // Borrowed from the last preview, and valid only while the report or the screen that made it is
  // alive.
  TRelatorio* relatorio = nullptr;
};

TEST_F(TelasServicosTeste, ListaDaSemanaPorSituacao) {
  auto* l = Abrir<TlstServicos>("TlstServicos");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), QString::fromUtf8("Lista de SAIDA de serviços"));
  EXPECT_EQ(l->dtpInicio->date(), QDate(2019, 3, 11));
  EXPECT_EQ(l->dtpFim->date(), QDate(2019, 3, 17));
  // Service 8 is missing because it is an input service, 6 and 7 because their dates, the 18th and
  // the 10th, fall just outside the week.
  EXPECT_EQ(Ids(), (QStringList{"1", "2", "3", "4", "5"}));
  // Situations 1 to 3 follow the status (A, E, R) and include cancelled services, 4 takes the
  // cancelled ones of any status, and 5 leaves service 3, both E and cancelled. The unfiltered
  // entry comes last so that the look of all five rows can be checked next.
  const std::pair<int, QStringList> situacoes[] = {{1, {"1", "5"}}, {2, {"2", "3"}}, {3, {"4"}}, {4, {"3", "5"}}, {5, {"3"}}, {0, {"1", "2", "3", "4", "5"}}};
  for (const auto& [i, ids] : situacoes) {
    l->cbSituacao->setCurrentIndex(i);
    EXPECT_EQ(Ids(), ids) << l->cbSituacao->currentText().toStdString();
  }
  // The rows' look: "E" blue, "R" green, cancelled struck out, each by its own row.
  auto* m = dynamic_cast<TelasServicos::TModeloServicos*>(l->cxGrid1DBTableView1->model());
  ASSERT_TRUE(m);
  const QList<std::tuple<QColor, bool>> esperado = {
      {QColor(), false}, {QColor(Qt::blue), false}, {QColor(Qt::blue), true}, {QColor(Qt::darkGreen), false}, {QColor(), true}};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(m->CorDaLinha(r), std::get<0>(esperado[r])) << r;
    EXPECT_EQ(m->Riscada(r), std::get<1>(esperado[r])) << r;
    // Asks through the role the grid itself uses. A row not struck out may answer an empty
    // variant, which converts to a default font without the line.
    EXPECT_EQ(m->data(m->index(r, 0), Qt::FontRole).value<QFont>().strikeOut(), std::get<1>(esperado[r])) << r;
  }
  // A service with a numbered item is not deleted; one without is, after the question.
  Sql("UPDATE servicos_itens SET numRps = 900 WHERE idServico = 4");
  Sql("COMMIT");
  ASSERT_TRUE(consultas->zqServicos->Locate(QStringLiteral("idServico"), 4));
  // The recorder keeps adding texts, so it is emptied before the click for the comparison to see
  // only what this click showed.
  hook->clear();
  l->BtnDelete->click();
  EXPECT_EQ(hook->texts(),
            QStringList{QString::fromUtf8("Serviços com itens com número de RPS não podem ser apagados apenas cancelados.")});
  ASSERT_TRUE(consultas->zqServicos->Locate(QStringLiteral("idServico"), 2));
  // The answer is queued before the click because the question is put while the click is still
  // being handled.
  hook->Answer(IDYES);
  l->BtnDelete->click();
  // Only 4 is left of the two: the refusal kept it and the confirmed deletion removed 2.
  EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(idServico ORDER BY idServico) FROM servicos WHERE idServico IN (2, 4)")), "4");
  // A later week: only the service of the 18th.
  l->dtpInicio->setDate(QDate(2019, 3, 18));
  // Between the two calls the start lies after the end of the period, so the rows are compared
  // only once both dates are set.
  l->dtpFim->setDate(QDate(2019, 3, 24));
  EXPECT_EQ(Ids(), QStringList{"6"});
}

TEST_F(TelasServicosTeste, ListaDeEntradaEImpressaoComAtribuicao) {
  // Must be set before the window opens, since the title and the rows both depend on it.
  ServicoSaida = false;
  auto* e = Abrir<TlstServicos>("TlstServicos");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Lista de ENTRADA de serviços"));
  EXPECT_EQ(Ids(), QStringList{"8"});
  e->close();
  formsteste::Processar();

  ServicoSaida = true;
  auto* l = Abrir<TlstServicos>("TlstServicos");
  ASSERT_TRUE(l);
  // Service 1 waits: the numbers are asked for first; No prints without them.
  hook->clear();
  l->BtnPrint->click();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("Deseja atribuir RPSs aos serviços selecionados?")});
  // One page for each active item of service 1. The refusal printed them all the same and, as the
  // next line checks, left every number empty.
  EXPECT_EQ(paginas, QList<int>{3});
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE numRps IS NOT NULL")), "0");
  hook->Answer(IDYES);
  l->BtnPrint->click();
  // The cancelled item takes no number: it would be reported for nothing.
  EXPECT_EQ(Linhas("SELECT CONCAT(idItem, ':', IFNULL(numRps, '-'), ':', IFNULL(codVerRps, '-')) FROM servicos_itens "
                   "WHERE idServico = 1 ORDER BY idItem"),
            (QStringList{"1:501:CV000501", "2:502:CV000502", "3:503:CV000503", "4:-:-"}));
  // A second preview took place, so the page texts now come from the print with numbers, where the
  // first page must show 501.
  ASSERT_EQ(paginas.size(), 2);
  EXPECT_TRUE(textos[0].contains("|501|")) << textos[0].toStdString();
  // A sent service prints at once, without the question.
  hook->clear();
  ASSERT_TRUE(consultas->zqServicos->Locate(QStringLiteral("idServico"), 2));
  l->BtnPrint->click();
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
  // Service 2 has a single item, hence a single page.
  EXPECT_EQ(paginas.last(), 1);
  Foto("lista");
}

TEST_F(TelasServicosTeste, RpsImpresso) {
  // Held by pointer so that the report outlives Execute: `relatorio` still points into it for the
  // checks on the notice, and it is released only after them.
  auto rps = std::make_unique<TrptNfse>(App());
  rps->fID = QStringLiteral("1");
  rps->Execute();
  ASSERT_EQ(paginas, QList<int>{3});
  EXPECT_TRUE(rps->QuickRep.Carta);
  EXPECT_EQ(rps->QuickRep.Margem, 10);
  const QString t = TextoPdf("rps");
  for (const char* s : {"PREFEITURA MUNICIPAL DE VEMTOR", "SECRETARIA DA GESTÃO", "Recipo Provisório de Serviço - RPS",
                        "NÚMERO DO RPS", "DATA DO SERVIÇO", "CÓDIGO DE VERIFICAÇÃO", "DADOS DO PRESTADOR",
                        "PRESTADOR SERVICOS LTDA", "DADOS DO TOMADOR", "TOMADOR LTDA", "AV PAULISTA", "SAO PAULO",
                        "DADOS DO SERVIÇO", "CONSULTORIA", "1.234,50", "LOCAL DA PRESTAÇÃO DO SERVIÇO",
                        "RUA B, 20, ALDEOTA", "FORTALEZA", "CÁLCULOS DA NOTA", "Báse de Cálculo (R$)", "61,73",
                        "TRIBUTOS FEDERAIS", "93,82", "AVISOS", "11/03/2019"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
  // The notice as given, each paragraph opened by five blanks.
  ASSERT_TRUE(relatorio);
  const TElemento* avisos = relatorio->Elemento(QStringLiteral("mmAvisos"));
  ASSERT_TRUE(avisos);
  EXPECT_EQ(avisos->Linhas, TrptNfse::Avisos());
  EXPECT_TRUE(avisos->Linhas[0].startsWith(QString::fromUtf8("     Este documento não substitui a NFS-e")));
  EXPECT_TRUE(avisos->Linhas[1].endsWith(QString::fromUtf8("penalidades previstas na legislação em vigor.")));
  EXPECT_TRUE(t.contains(QString::fromUtf8("conforme §2°, art. 10 do Decreto n° 1.576/2014.")));
  // Page 1 is the first item: the taker's own city beside the place of service.
  auto contem = [this](int p, const char* s) {
    EXPECT_TRUE(textos[p].contains(QString::fromUtf8(s))) << s << "\n" << textos[p].toStdString();
  };
  contem(0, "| Complem.|SALA 5| Município|SAO PAULO| UF|SP| Telefone|1133334444|");
  contem(0, "| Endereço|RUA B, 20, ALDEOTA| Município|FORTALEZA| UF|CE|");
  // The discount shown is the sum of the item's two discounts, 1 conditional and 2 unconditional.
  // The base and the tax are the stored ones, not worked out again from it.
  contem(0, "| Báse de Cálculo (R$)|1.234,50|Aliquota (%)|5,00|Deduções (R$)|0,00|Descontos (R$)|3,00|Valor do ISS (R$)|61,73|");
  // Nothing stands between the bars after the number and after the verification code because this
  // item has not been given an RPS yet.
  contem(0, "NÚMERO DO RPS||DATA DO SERVIÇO|11/03/2019|CÓDIGO DE VERIFICAÇÃO||");
  contem(1, "| Descrição|INSTALACAO|Quantidade|3,00|Valor Unitário|10,00|Valor Total|30,00|");
  contem(2, "|Quantidade|2,00|Valor Unitário|100,00|Valor Total|200,00|");
  rps.reset();

  // One item from the record; a service whose every item is cancelled.
  {
    TrptNfse r(App());
    r.fID = QStringLiteral("1");
    // Restricting the report to item 2 gives one page where the whole service gives three.
    r.fItens = QStringList{QStringLiteral("2")};
    r.Execute();
  }
  EXPECT_EQ(paginas.last(), 1);
  hook->clear();
  {
    TrptNfse r(App());
    r.fID = QStringLiteral("5");
    r.Execute();
  }
  // The count stays at two: with no active item the report stops at its message and never reaches
  // the preview.
  EXPECT_EQ(paginas.size(), 2);
  ASSERT_EQ(hook->shown().size(), 1);
  EXPECT_EQ(hook->shown()[0].texto, QString::fromUtf8("Não existe dados para exibir."));
  EXPECT_EQ(hook->shown()[0].titulo, "Aviso");
  // Ids are bound: text that is no number selects nothing.
  {
    TrptNfse r(App());
    r.fID = QStringLiteral("1 OR 1=1");
    r.Execute();
  }
  EXPECT_EQ(paginas.size(), 2);
}

TEST_F(TelasServicosTeste, FichaDoServico) {
  // A service of Fortaleza offers its seven species, the stored one chosen.
  auto* f = AbrirServico(1);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Ficha de Serviços"));
  // It fits the work area of a 1280-pixel screen (1204 pixels): Cancelar
  // stays on the screen.
  EXPECT_LE(f->minimumSizeHint().width(), 1204);
  EXPECT_EQ(f->cbEspecie->count(), 7);
  // The stored species is "2", which is at index 1; the combo has to find it by code and not use
  // the code as a position.
  EXPECT_EQ(f->cbEspecie->currentIndex(), 1);
  EXPECT_EQ(f->cbFContinuo->currentText(), QString::fromUtf8("[N] Não"));
  // Another city: the species without value and the electronic one.
  escolher = QStringLiteral("SP");
  f->btnCidade->click();
  EXPECT_EQ(listas.last(), "Lista auxiliar de Cidades");
  EXPECT_EQ(consultas->zqServicos->FieldByName(QStringLiteral("codcidade")).AsString(), "3550308");
  // Changing the city must rebuild the species at once, because the stored code belongs to the
  // former city's list.
  EXPECT_EQ(f->cbEspecie->itemText(0), "[] Sem Valor");
  EXPECT_EQ(f->cbEspecie->count(), 2);

  // An item with an RPS number is cancelled with its reason, never deleted.
  Sql("UPDATE servicos_itens SET numRps = 900, codVerRps = 'X' WHERE idServico = 1 AND idItem = 2");
  Sql("COMMIT");
  // The number was written straight to the table, so the open query has to read its rows again
  // before the screen can see it.
  consultas->zqServicosItens->Refresh();
  ASSERT_TRUE(consultas->zqServicosItens->Locate(QStringLiteral("idItem"), 2));
  const QString pergunta = QString::fromUtf8(
      "Itens com número de RPS não podem ser apagados apenas cancelados.\rDeseja concela o item atual?");
  hook->clear();
  hook->Answer(IDYES);
  // The operator confirms the cancellation but gives no reason. The item must stay as it was,
  // which the expected "N" below shows.
  motivo = QString();
  f->BtnDelete->click();
  EXPECT_EQ(hook->texts(), QStringList{pergunta});
  EXPECT_EQ(prompts, QStringList{QString::fromUtf8("Cancelamento|Informe o motivo do cancelamento (obrigatório)")});
  EXPECT_EQ(consultas->zqServicosItens->FieldByName(QStringLiteral("cancelado")).AsString(), "N");
  // The first answer was used up by the attempt without a reason, so the same question needs
  // another one.
  hook->Answer(IDYES);
  motivo = QStringLiteral("SERVICO NAO PRESTADO");
  f->BtnDelete->click();
  EXPECT_EQ(consultas->zqServicosItens->FieldByName(QStringLiteral("cancelado")).AsString(), "S");
  // An unnumbered item is deleted the base's way.
  ASSERT_TRUE(consultas->zqServicosItens->Locate(QStringLiteral("idItem"), 3));
  hook->clear();
  hook->Answer(IDYES);
  f->BtnDelete->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja apagar o registro atual?")});
  hook->clear();
  hook->Answer(IDNO);  // no numbers for the other items
  f->BtnOk->click();
  // Item 3 is gone, item 2 stays with its reason, and item 4 was cancelled by the fixture without
  // one. Item 1 is untouched.
  EXPECT_EQ(Linhas("SELECT CONCAT(idItem, cancelado, COALESCE(motivoCancelamento, '')) FROM servicos_itens "
                   "WHERE idServico = 1 ORDER BY idItem"),
            (QStringList{"1N", "2SSERVICO NAO PRESTADO", "4S"}));
  // The item without value has an empty code, and the species is saved as NULL instead of keeping
  // the old city's "2".
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(codcidade, '|', COALESCE(especie, 'NULL')) FROM servicos WHERE idServico = 1")), "3550308|NULL");
}

TEST_F(TelasServicosTeste, NovoServicoComDoisItens) {
  auto* f = AbrirServico(0);
  ASSERT_TRUE(f);
  EXPECT_EQ(consultas->zqServicos->FieldByName(QStringLiteral("dtEmissao")).AsDate(), QDate(2019, 3, 13));
  // No taker, then no city.
  hook->clear();
  // The record checks the taker before the city, so the first click complains about the client
  // only.
  f->BtnAdd->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione um cliente.")});
  escolher = 1;
  f->btnCliente->click();
  EXPECT_EQ(listas.last(), "Lista auxiliar de Clientes");
  // The city is emptied by hand so that the second check is the one that stops the click, whatever
  // the record had put there so far.
  consultas->zqServicos->FieldByName(QStringLiteral("codcidade")).Clear();
  hook->clear();
  f->BtnAdd->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione uma cidade.")});
  escolher = QStringLiteral("CE");
  f->btnCidade->click();
  EXPECT_EQ(f->cbEspecie->count(), 7);
  // Index 6 is the electronic species for this city; it comes back as the 50 in the saved row at
  // the end.
  f->cbEspecie->setCurrentIndex(6);

  // The first item: the product from the lookup, quantity and unit value typed.
  f->BtnAdd->click();
  auto* i = Aberto<TfchServicos>("TfchServicos");
  ASSERT_TRUE(i);
  formsteste::Processar();
  EXPECT_EQ(ProximoItemServico, 1);
  EXPECT_EQ(i->windowTitle(), QString::fromUtf8("Item do Serviço"));
  // Its fields fit the shop's 1366x768 screen, under the main window's menu
  // and buttons, without scrolling sideways.
  {
    const QScrollArea* rolagem = i->findChild<QScrollArea*>();
    ASSERT_TRUE(rolagem && rolagem->widget());
    const QSize campos = rolagem->widget()->sizeHint();
    EXPECT_LE(campos.width(), 1340) << campos.width();
    EXPECT_LE(campos.height(), 640) << campos.height();
  }
  EXPECT_EQ(i->cbCST_PIS->count(), 9);
  // Index 4 of the output list is "[07]", the situation a new item starts with until a product
  // brings its own.
  EXPECT_EQ(i->cbCST_PIS->currentIndex(), 4);
  hook->clear();
  i->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("Selecione um Serviço.")});
  escolher = 11;
  i->btnServico->click();
  EXPECT_EQ(listas.last(), "Lista Produtos");
  EXPECT_TRUE(i->cbCST_PIS->currentText().startsWith("[99]"));
  // Emptied again, for the same button is about to be refused for another reason: a service is now
  // chosen but the quantity is still missing.
  hook->clear();
  i->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("A quantidade deve ser maior que ZERO.")});
  // Deductions and discount are typed before the quantity, so that entering the quantity has to
  // work out everything together: 10 x 3 = 30, less 2 and 1, is 27.
  Digitar(i->Editor(QStringLiteral("deducoes")), QStringLiteral("2"));
  Digitar(i->Editor(QStringLiteral("descIncondicional")), QStringLiteral("1"));
  Digitar(i->Editor(QStringLiteral("qtde")), QStringLiteral("3"));
  EXPECT_EQ(it()->FieldByName(QStringLiteral("vISS")).AsCurrency(), M("0.54"));  // the product's 2 % on 27
  // The typed rate replaces the product's, and only the tax changes: 27 at 5 % is 1.35 while the
  // bases stay.
  Digitar(i->Editor(QStringLiteral("aliquotaISS")), QStringLiteral("5"));
  auto valor = [this](const char* c) { return it()->FieldByName(QString::fromLatin1(c)).AsCurrency(); };
  EXPECT_EQ(valor("vSubTotal"), Currency(30));
  EXPECT_EQ(valor("bcPIS"), Currency(30));
  EXPECT_EQ(valor("bcCOFINS"), Currency(30));
  EXPECT_EQ(valor("bcISS"), Currency(27));
  EXPECT_EQ(valor("vISS"), M("1.35"));
  // The field holds the amount; the editor must show it with a decimal comma and two places.
  EXPECT_EQ(i->Editor(QStringLiteral("vSubTotal"))->text(), "30,00");
  Foto("item");
  // Going on: the second item takes the next number and the lookup opens at once.
  hook->clear();
  hook->Answer(IDYES);
  // Set before OK because the lookup for the second item opens by itself during that same click.
  escolher = 10;
  i->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja inserir outro registro?")});
  EXPECT_EQ(ProximoItemServico, 2);
  EXPECT_EQ(it()->FieldByName(QStringLiteral("nome")).AsString(), "CONSULTORIA");
  Digitar(i->Editor(QStringLiteral("qtde")), QStringLiteral("1"));
  hook->Answer(IDNO);
  i->BtnOk->click();
  formsteste::Processar();
  // Answering No to another record closes the item window and leaves the service record open.
  EXPECT_FALSE(Aberto<TfchServicos>("TfchServicos"));

  Foto("servico");
  // Saving numbers both items after the question (four numbers are free).
  hook->clear();
  hook->Answer(IDYES);
  f->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("Deseja atribuir RPSs aos serviços selecionados?")});
  const QString id = Valor(QStringLiteral("SELECT MAX(idServico) FROM servicos"));
  // Saved waiting to be sent, so that a batch takes it.
  EXPECT_EQ(Valor(QStringLiteral("SELECT IFNULL(statusRps, '-') FROM servicos WHERE idServico = %1").arg(id)), "A");
  // The second row shows the product's 5 %: 1234.50 x 5 / 100 is 61.725 and reads back as 61.73.
  // Numbers follow item order from the lowest free one, and each item keeps the situation of its
  // own product.
  EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT_WS('|', idItem, idProduto, vSubTotal, bcISS, vISS, "
                                  "COALESCE(numRps, '-'), COALESCE(cstPIS, '-')) FROM servicos_itens WHERE idServico = %1 ORDER BY idItem").arg(id)),
            (QStringList{"1|11|30.00|27.00|1.35|501|99", "2|10|1234.50|1234.50|61.73|502|01"}));
  // Read as one string: mode S, species 50, then N for continuous, withheld and cancelled, then
  // the city code.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(modoServ, especie, fContinuo, issRetido, cancelado, codcidade) FROM servicos "
                                 "WHERE idServico = %1").arg(id)),
            "S50NNN2304400");
}

TEST_F(TelasServicosTeste, ServicoNovoSemRpsSuficientes) {
  // Leaves 501 as the only free number, one fewer than the two items need.
  Sql("UPDATE rps SET disponivel = 'N' WHERE numero > 501");
  Sql("COMMIT");
  auto* f = AbrirServico(0);
  ASSERT_TRUE(f);
  escolher = 1;
  f->btnCliente->click();
  // Each pass opens the item record again from the service, unlike the test above, which goes on
  // inside the same window. The city needs no lookup here: the record already has one when the
  // item is added.
  for (int item : {1, 2}) {
    f->BtnAdd->click();
    auto* i = Aberto<TfchServicos>("TfchServicos");
    ASSERT_TRUE(i);
    formsteste::Processar();
    escolher = 10;
    i->btnServico->click();
    Digitar(i->Editor(QStringLiteral("qtde")), QStringLiteral("1"));
    hook->Answer(IDNO);
    i->BtnOk->click();
    formsteste::Processar();
    EXPECT_EQ(ProximoItemServico, item);
  }
  hook->clear();
  f->BtnOk->click();
  // With too few numbers the question is not even put, and the service is still saved.
  EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(" | ").toStdString();
  const QString id = Valor(QStringLiteral("SELECT MAX(idServico) FROM servicos"));
  EXPECT_EQ(Linhas(QStringLiteral("SELECT CONCAT(idItem, '|', COALESCE(numRps, '-')) FROM servicos_itens WHERE idServico = %1 "
                                  "ORDER BY idItem").arg(id)),
            (QStringList{"1|-", "2|-"}));
  // The one free number must remain free: numbers are given to all the items or to none.
  EXPECT_EQ(Valor(QStringLiteral("SELECT disponivel FROM rps WHERE numero = 501")), "S");
}

TEST_F(TelasServicosTeste, ItemDeEntrada) {
  // Set before the record opens, so that its items offer the input situations instead of the
  // output ones.
  ServicoSaida = false;
  auto* f = AbrirServico(8);
  ASSERT_TRUE(f);
  f->BtnAdd->click();
  auto* i = Aberto<TfchServicos>("TfchServicos");
  ASSERT_TRUE(i);
  formsteste::Processar();
  EXPECT_EQ(i->cbCST_PIS->count(), 23);
  EXPECT_TRUE(i->cbCST_PIS->itemText(0).startsWith("[50]"));
  // "[54]" is at index 4 of the input list, the same default position that gives "[07]" for
  // output.
  EXPECT_TRUE(i->cbCST_COFINS->currentText().startsWith("[54]"));
  EXPECT_EQ(i->cbCancelado->currentText(), QString::fromUtf8("[N] Não"));
  // A unit value of zero is refused.
  escolher = 11;
  i->btnServico->click();
  Digitar(i->Editor(QStringLiteral("qtde")), QStringLiteral("1"));
  // The quantity is already valid, so the zero typed over the product's price is the only thing
  // left to refuse.
  Digitar(i->Editor(QStringLiteral("valUn")), QStringLiteral("0"));
  hook->clear();
  i->BtnOk->click();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("O valor unitário deve ser maior que ZERO.")});
}

TEST_F(TelasServicosTeste, CodigosDePrestacao) {
  auto* l = Abrir<TlstCps>("TlstCps");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->windowTitle(), QString::fromUtf8("Lista de códigos de prestação de serviço"));
  EXPECT_EQ(consultas->zqCps->RecordCount(), 2);
  escolher = QStringLiteral("0701");
  l->BtnLocalizar->click();
  EXPECT_EQ(listas.last(), "Busca");
  EXPECT_EQ(consultas->zqCps->FieldByName(QStringLiteral("codServico")).AsString(), "0701");

  l->BtnAdd->click();
  auto* f = Aberto<TfchCps>("TfchCps");
  ASSERT_TRUE(f);
  formsteste::Processar();
  EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Ficha de código de prestação de serviço"));
  hook->clear();
  // Blanks alone must count as no code. The second attempt has a code but no description, and the
  // two messages are compared together because the recorder is not emptied in between.
  f->dbeCodServico->setText(QStringLiteral("  "));
  f->BtnOk->click();
  f->dbeCodServico->setText(QStringLiteral("01.07"));
  f->BtnOk->click();
  EXPECT_EQ(hook->texts(), (QStringList{QString::fromUtf8("Informe o código de prestação de serviço."),
                                        QString::fromUtf8("Informe a descrição.")}));
  f->dbeDescricao->setText(QStringLiteral("processamento de dados"));
  Foto("cps");
  hook->Answer(IDNO);
  f->BtnOk->click();
  // The dot typed in "01.07" is not stored and the description is saved in capitals, so the row is
  // looked up as 0107.
  EXPECT_EQ(Valor(QStringLiteral("SELECT descricao FROM cps WHERE codServico = '0107'")), "PROCESSAMENTO DE DADOS");
}

TEST_F(TelasServicosTeste, ServicosPorDia) {
  // Service 3 is cancelled and item 4 of service 1 too: neither counts.
  Sql("UPDATE servicos SET dtEmissao = '2019-03-11' WHERE idServico = 2");
  Sql("COMMIT");
  auto* r = Abrir<TrptServicosEmitidosNoDia>("TrptServicosEmitidosNoDia");
  ASSERT_TRUE(r);
  // The period starts as the whole month of the fixed clock, unlike the list, which starts with
  // its week.
  EXPECT_EQ(r->dtpInicio->date(), QDate(2019, 3, 1));
  EXPECT_EQ(r->dtpFim->date(), QDate(2019, 3, 31));
  Foto("dia");
  r->BtnPrint->click();
  ASSERT_TRUE(relatorio);
  EXPECT_EQ(relatorio->Elemento(URelatorioBase::kFiltro)->Texto,
            QString::fromUtf8("Vendas no Período 01/03/2019 à 31/03/2019 Vendedor: Todos Serviço: Todos"));
  // Day 11: two products (service 1 and service 2); day 14: one product.
  EXPECT_EQ(relatorio->Linhas(TTipoBanda::btCabecalhoGrupo),
            (std::vector<QStringList>{{"Dia:", "11/03/2019"}, {"Dia:", "14/03/2019"}}));
  // On the 11th CONSULTORIA adds items 1 and 3 of service 1: quantity 1 + 2 = 3 and total 1234.50
  // + 200 = 1434.50. INSTALACAO adds two services: 3 + 2 = 5 and 30 + 20 = 50. Products are
  // grouped within the day, so CONSULTORIA appears again on the 14th.
  EXPECT_EQ(relatorio->Linhas(TTipoBanda::btDetalhe),
            (std::vector<QStringList>{{"0000000000010 - CONSULTORIA", "3", "R$1.234,50", "R$1.434,50"},
                                      {"0000000000011 - INSTALACAO", "5", "R$10,00", "R$50,00"},
                                      {"0000000000010 - CONSULTORIA", "1", "R$50,00", "R$50,00"}}));
  // 1434.50 + 50 makes the first day's 1484.50; with the 50 of the 14th the general total is
  // 1534.50.
  EXPECT_EQ(relatorio->Linhas(TTipoBanda::btRodapeGrupo),
            (std::vector<QStringList>{{"Total por Dia:", "R$1.484,50"}, {"Total por Dia:", "R$50,00"}}));
  EXPECT_EQ(relatorio->Linhas(TTipoBanda::btSumario), (std::vector<QStringList>{{"Total Geral:", "R$1.534,50"}}));
  // The stripes: white, grey, white, on every run of the pages.
  std::vector<QColor> fundos;
  // White rows leave no background item on the page, so the three detail rows must yield exactly
  // one, the grey of the second.
  for (const auto& it : relatorio->Paginas()[0].Itens)
    if (it.Tipo == TItemPagina::Fundo) fundos.push_back(it.Cor);
  EXPECT_EQ(fundos, std::vector<QColor>{QColor(0xEE, 0xEE, 0xEE)});
  relatorio->Preparar();
  fundos.clear();
  for (const auto& it : relatorio->Paginas()[0].Itens)
    if (it.Tipo == TItemPagina::Fundo) fundos.push_back(it.Cor);
  EXPECT_EQ(fundos, std::vector<QColor>{QColor(0xEE, 0xEE, 0xEE)});
  const QString t = TextoPdf("dia");
  EXPECT_TRUE(t.contains("Servicos emitidos no dia")) << t.toStdString();
  EXPECT_TRUE(t.contains(QString::fromUtf8("Total Geral: R$1.534,50"))) << t.toStdString();

  // Seller 7 sold service 1 only.
  escolher = 7;
  r->BitBtn1->click();
  EXPECT_EQ(listas.last(), "Lista auxiliar de Vendedores");
  EXPECT_EQ(r->edtPessoas->text(), "[7] VENDEDOR SETE");
  r->BtnPrint->click();
  EXPECT_EQ(relatorio->Linhas(TTipoBanda::btDetalhe),
            (std::vector<QStringList>{{"0000000000010 - CONSULTORIA", "3", "R$1.234,50", "R$1.434,50"},
                                      {"0000000000011 - INSTALACAO", "3", "R$10,00", "R$30,00"}}));
  EXPECT_TRUE(relatorio->Elemento(URelatorioBase::kFiltro)->Texto.endsWith(
      QString::fromUtf8("Vendedor: [7] VENDEDOR SETE Serviço: Todos")));
  // A product and a period without rows.
  escolher = 11;
  r->BitBtn2->click();
  EXPECT_EQ(r->edtProduto->text(), "[11] INSTALACAO");
  r->dtpInicio->setDate(QDate(2019, 4, 1));
  r->dtpFim->setDate(QDate(2019, 4, 30));
  hook->clear();
  r->BtnPrint->click();
  EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8("Não existe dados para exibir.")});
}

// A line begun on the item record and not saved (no service chosen, only a
// quantity typed, or a service chosen and cleared) is dropped however the
// windows are closed: through the list's, the service's or the item's own
// close, in any order, with the question answered either way.  The server's
// text never reaches the screen and no line is written.
TEST_F(TelasServicosTeste, LinhaNaoSalvaSomeAoFecharAsJanelas) {
  // The first three close a window from outside; the last two use the service record's cancel
  // button, by the Esc key and by a click.
  enum TFechar { kLista, kServico, kItem, kEscServico, kCancelarServico };
  struct Caso {
    const char* nome;
    bool servicoEscolhido;           // chosen, then cleared
    std::vector<TFechar> ordem;      // the windows closed, in turn
    int resposta;                    // to "Deseja sair sem salvar as alterações?"
  };
  const Caso casos[] = {
      {"a lista primeiro", false, {kLista, kServico, kItem}, IDYES},
      {"a lista primeiro, servico escolhido e limpo", true, {kLista, kServico, kItem}, IDYES},
      {"o servico primeiro", false, {kServico, kItem, kLista}, IDYES},
      {"o item primeiro", false, {kItem, kServico, kLista}, IDYES},
      {"Esc no servico, sim", false, {kEscServico, kItem, kLista}, IDYES},
      {"Esc no servico, nao, depois a lista", false, {kEscServico, kLista, kItem, kServico}, IDNO},
      {"Cancelar no servico, sim", false, {kCancelarServico, kLista, kItem}, IDYES},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto* l = Abrir<TlstServicos>("TlstServicos");
    ASSERT_TRUE(l);
    // Service 2 has exactly one saved item, which is the count that must be found again after each
    // case.
    ASSERT_TRUE(consultas->zqServicos->Locate(QStringLiteral("idServico"), 2));
    l->BtnEdit->click();
    formsteste::Processar();
    auto* f = Aberto<TfmdServicos>("TfmdServicos");
    ASSERT_TRUE(f);
    f->BtnAdd->click();
    formsteste::Processar();
    auto* i = Aberto<TfchServicos>("TfchServicos");
    ASSERT_TRUE(i);
    if (c.servicoEscolhido) {
      // Choosing a product fills the line with its values; emptying only its id and name then
      // leaves a line that looks filled in but has no service.
      escolher = 10;
      i->btnServico->click();
      it()->FieldByName(QStringLiteral("idProduto")).Clear();
      it()->FieldByName(QStringLiteral("nome")).Clear();
    }
    Digitar(i->Editor(QStringLiteral("qtde")), QStringLiteral("2"));
    // Makes sure that the line really is unsaved; had it been posted already, closing the windows
    // would prove nothing.
    ASSERT_EQ(it()->State(), TDataSetState::dsInsert);
    hook->clear();
    // More answers than a case has windows to close, so no question goes unanswered however many
    // of them ask; the rest are thrown away at the end of the case.
    for (int k = 0; k < 8; ++k) hook->Answer(c.resposta);
    for (TFechar o : c.ordem) {
      // The window is looked up again at each step, because closing an earlier one may have taken
      // it along; one that is gone is skipped.
      QWidget* w = o == kLista ? static_cast<QWidget*>(Aberto<TlstServicos>("TlstServicos"))
                   : o == kItem ? static_cast<QWidget*>(Aberto<TfchServicos>("TfchServicos"))
                                : static_cast<QWidget*>(Aberto<TfmdServicos>("TfmdServicos"));
      if (!w) continue;
      if (o == kEscServico) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes straight to the button and is handled before sendEvent returns. Using `f`
        // is right here because the lookup above has just found the service record open.
        QApplication::sendEvent(f->BtnCancel, &esc);
      } else if (o == kCancelarServico) {
        f->BtnCancel->click();
      } else if (auto* janela = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        // Inside the MDI area the form sits in a sub-window, and closing that is what the
        // operator's close button does.
        janela->close();
      } else {
        w->close();
      }
      formsteste::Processar();
      // The line is gone under the open service: the item record that showed
      // it goes with it.
      if (o == kLista && Aberto<TfmdServicos>("TfmdServicos")) EXPECT_FALSE(Aberto<TfchServicos>("TfchServicos"));
    }
    // With the answer No some windows may still be open; the next case must begin without them.
    area->closeAllSubWindows();
    formsteste::Processar();
    for (const QString& t : hook->texts()) {
      EXPECT_FALSE(t.contains(QLatin1String("SQL")) || t.contains(QLatin1String("cannot be null"))) << t.toStdString();
    }
    // The first count shows that service 2 neither gained nor lost a line, the second that no line
    // without a product was written under any service.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE idServico = 2")), "1");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM servicos_itens WHERE idProduto IS NULL")), "0");
    // Answers left over would otherwise reply to the questions of the next case, which may need
    // the other answer.
    hook->DiscardAnswers();
  }
}

}  // namespace
