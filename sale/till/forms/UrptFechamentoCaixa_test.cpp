// The A4 closing report of a shift: the shift lookup, the refusal, and the
// report read back from its PDF (company header, title line, "de N" pages,
// the 70-column text over pages).

#include "sale/till/forms/CaixaFormsTeste.h"
#include "sale/till/forms/UrptFechamentoCaixa.h"

#include "core/uDTL.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "shell/forms/UlstAuxiliar.h"
#include "testsupport/Golden.h"
#include "testsupport/LeitoresExportacao.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace caixaforms {
namespace {

class Fechamento : public FormsCaixa {
 protected:
  void SetUp() override {
    FormsCaixa::SetUp();
    if (HasFatalFailure()) return;
    anterior = Empresa;
    Empresa.RazaoSocial = "MERCADINHO BOM PRECO LTDA";
    Empresa.Logradouro = "RUA DAS FLORES";
    Empresa.Numero = "120";
    Empresa.Bairro = "CENTRO";
    Empresa.Cidade = "RECIFE";
    Empresa.UF = "PE";
    Empresa.Tel = "(81) 3333-4444";
    Empresa.Email = "contato@bompreco.com.br";
  }
  void TearDown() override {
    Empresa = anterior;
    FormsCaixa::TearDown();
  }
  int Turno() { return Linhas("SELECT MAX(idEntradaOperador) FROM entrada_operadores").value(0).toInt(); }
  // Round big amounts on the open shift (an amount column holds up to
  // 999.999,99): sales of 900.000,00 in cash and 100.000,00 in cheques
  // (1.000.000,00 together) and their receipts, a supply of 100.000,00, a
  // withdrawal of 100.000,00 in cheques and the cash 100.000,00 short.
  void Grandes() {
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, dtMovimentacao, dtEmissao, hrEmissao) "
         "VALUES (100, 'E', 'NVC', '2026-03-02', '2026-03-02', '09:00')");
    Exec("INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, historico, "
         "codTipoPg, valor, dtLancamento, dtVencimento, idCaixa) VALUES "
         "(1, 'MOV', 100, 'C', 'P', 5, 1, 2, 'Venda', 'DN', 900000.00, '2026-03-02 09:00:00', '2026-03-02', 1), "
         "(2, 'MOV', 100, 'C', 'P', 5, 2, 2, 'Venda', 'CH', 100000.00, '2026-03-02 09:00:00', '2026-03-02', 1)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Livro("C", "900000.00", "09:00", 1, nullptr, "DN", QStringLiteral("Venda 1"));
    Livro("C", "100000.00", "09:00", 1, nullptr, "CH", QStringLiteral("Venda 1"));
    Livro("C", "100000.00", "08:30", 1, "SUP", "DN", QStringLiteral("Suprimento do caixa - Origem [3]"));
    Livro("D", "100000.00", "09:30", 1, "SAN", "CH", QStringLiteral("Sangria do caixa - Destino [3]"));
    Livro("D", "100000.00", "09:45", 1, "BTS", "DN", QStringLiteral("Batimento Caixa: FALTOU"));
  }
  // The A4 report of the last shift printed through the form.
  relatoriosforms::GanchoPreview::Visto Imprimir(TrptFechamentoCaixa& r, relatoriosforms::GanchoPreview& preview) {
    r.edtCaixa->setText(QStringLiteral("[%1] CAIXA 1").arg(Turno()));
    r.BtnPrint->click();
    EXPECT_EQ(preview.vistos.size(), 1u);
    return preview.vistos.empty() ? relatoriosforms::GanchoPreview::Visto{} : preview.vistos.back();
  }
  TEmpresa anterior;
};

// The A4 page prints the till's lines as they were (the receipt printer's
// texts are held by the till's own fixtures).
TEST_F(Fechamento, TheA4PagePrintsTheShiftAsBefore) {
  Grandes();
  relatoriosforms::GanchoPreview preview;
  TrptFechamentoCaixa r(*caixa, caixaConexao);
  const auto visto = Imprimir(r, preview);
  QStringList pagina;
  for (const QStringList& d : visto.detalhes) pagina << d.join(QString());
  EXPECT_GOLDEN(QStringLiteral("grandes_a4.txt"), (pagina.join(u'\n') + u'\n').toUtf8());
  EXPECT_EQ(pagina, caixa->ImprimirCaixa(Turno(), TSistemaOrigem::soTodos, TTipoImpressao::tiA4));
}

TEST_F(Fechamento, ShiftReportOnA4WithHeaderTitleAndPageCount) {
  // Sixty supplies: the text runs over two pages.
  for (int i = 0; i < 60; ++i)
    Exec(QStringLiteral("INSERT INTO livro_caixa (dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, "
                        "codTipoPg, caixa) VALUES ('2026-03-02 09:%1:00', 'C', 10, 'Suprimento do caixa - Origem [3]', "
                        "1, 'SUP', 'DN', 1)")
             .arg(i, 2, 10, QLatin1Char('0')));
  relatoriosforms::GanchoPreview preview;
  TrptFechamentoCaixa r(*caixa, caixaConexao);
  r.show();
  Processar();
  r.BtnPrint->click();
  EXPECT_EQ(hook->texts(), QStringList{"Informe a abertura do caixa."});
  EXPECT_TRUE(preview.vistos.empty());

  const int turno = Turno();
  r.edtCaixa->setText(QStringLiteral("[%1] CAIXA 1").arg(turno));
  formsteste::Retrato(&r, "fechamento");
  formsteste::Tecla(r.edtCaixa, Qt::Key_Return);  // Enter prints
  ASSERT_EQ(preview.vistos.size(), 1u);
  EXPECT_EQ(preview.vistos[0].titulo, "Fechamento do Caixa");
  const int paginas = preview.vistos[0].paginas;
  EXPECT_GE(paginas, 2);
  const QString pdf = preview.Texto();
  if (const QString pasta = qEnvironmentVariable("TARV_RETRATOS"); !pasta.isEmpty()) {
    QFile arquivo(pasta + "/fechamento.pdf");
    if (arquivo.open(QIODevice::WriteOnly)) arquivo.write(preview.vistos[0].pdf);
  }
  EXPECT_EQ(pdf.count("MERCADINHO BOM PRECO LTDA"), paginas) << pdf.toStdString();  // on every page
  EXPECT_EQ(pdf.count("Fechamento do Caixa"), paginas);
  EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("Página %1\\s+de %2").arg(paginas).arg(paginas))), 1);
  EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("Página 1\\s+de %1").arg(paginas))), 1);
  for (const char* t : {"RUA DAS FLORES; 120", "CENTRO", "RECIFE - PE", "(81) 3333-4444 / contato@bompreco.com.br"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
  EXPECT_TRUE(pdf.contains(QStringLiteral("Abertura do caixa: [%1] CAIXA 1").arg(turno)));
  EXPECT_TRUE(relatoriosforms::InfoPDF(preview.vistos[0].pdf)
                  .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(paginas))));

  // The till's 70-column text, line by line, in order.
  const QStringList texto = caixa->ImprimirCaixa(turno, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  int maior = 0;
  for (const QString& l : texto) maior = std::max(maior, int(l.size()));
  EXPECT_EQ(maior, 70);
  EXPECT_TRUE(pdf.contains(QString(70, QLatin1Char('#'))));
  const QString corrido = pdf.simplified();
  qsizetype pos = 0;
  for (const QString& l : texto) {
    if (l.trimmed().isEmpty()) continue;
    const qsizetype achado = corrido.indexOf(l.simplified(), pos);
    EXPECT_GE(achado, 0) << l.toStdString();
    if (achado >= 0) pos = achado;
  }
}

// Saved as a workbook, each piece of a line (a code, a name, a caption, a
// moment, an amount) is a cell of its own and every amount a number cell of
// the figure printed, in the column of the caption it stands under; each
// line's pieces, laid out in their columns, are the line the till prints.
TEST_F(Fechamento, SavedAsAWorkbookEachFigureIsANumberCellUnderItsCaption) {
  Grandes();
  relatoriosforms::GanchoPreview preview;
  TrptFechamentoCaixa r(*caixa, caixaConexao);
  Imprimir(r, preview);
  for (const TLinhaCaixa& l : caixa->LinhasCaixa(Turno(), TSistemaOrigem::soTodos, TTipoImpressao::tiA4)) {
    TElemento::TLinhasEmColunas pecas;
    std::vector<TCelulaExportada> celulas;
    for (const TPecaLinhaCaixa& p : l.Pecas) {
      pecas.Colunas.push_back({p.Inicio, p.Largura, p.Direita});
      celulas.push_back(p.Celula);
    }
    pecas.Linhas.push_back(celulas);
    TElemento e;
    e.DefinirLinhasEmColunas(pecas);
    EXPECT_EQ(e.Linhas.value(0), QString(l.Texto).remove(QRegularExpression(QStringLiteral("\\s+$"))));
  }

  QString erro;
  const auto lidas = exportacoesteste::CelulasDoExcel(r.QuickRep, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  // A row as read back: a text as itself, a number as "#" and its value, a
  // date as "@"; no text holds a figure.
  std::vector<QStringList> planilha;
  for (const auto& l : lidas) {
    QStringList t;
    for (const testsupport::TCelulaXLSX& c : l) {
      if (c.Tipo != u"n") {
        EXPECT_FALSE(c.Valor.contains(QRegularExpression(QStringLiteral("\\d,\\d\\d")))) << c.Valor.toStdString();
        t << c.Valor;
      } else {
        t << (c.Formato.contains(u'y') ? QStringLiteral("@") : u'#' + QString::number(c.Valor.toDouble(), 'f', 2));
      }
    }
    while (!t.isEmpty() && t.last().isEmpty()) t.removeLast();
    planilha.push_back(t);
  }
  const std::vector<QStringList> esperadas = {
      {"Caixa:", "1 - CAIXA 1"},
      {"Data Abertura:", "@"},
      {"Operador Abertura:", "1 - ANA"},
      {"Vendas.:"},
      {"01", "DINHEIRO 01", "#0.00"},
      {"CH", "CHEQUE", "#100000.00"},
      {"DN", "DINHEIRO", "#900000.00"},
      {"", "Total vendas:", "#1000000.00"},
      {"FORMA RECEBIMENTO", "", "V. RECEBIDO", "V. CAIXA"},
      {"01", "DINHEIRO 01", "#0.00", "#0.00"},
      {"CH", "CHEQUE", "#100000.00", "#100000.00"},
      {"DN", "DINHEIRO", "#900000.00", "#800000.00"},
      {"", "Diferença", "", "#-100000.00"},
      {"Batimento Caixa: FALTOU"},
      {"", "", "Total recebimentos:", "#900000.00"},
      {"", "", "Total baixa de crédito:", "#0.00"},
      {"SUPRIMENTOS"},
      {"", "@", "DN", "DINHEIRO", "#100000.00"},
      {"", "", "", "Total suprimentos:", "#100000.00"},
      {"SANGRIAS"},
      {"", "@", "CH", "CHEQUE", "#100000.00"},
      {"", "", "", "Total sangrias:", "#100000.00"},
      {"", "", "", "Total despesas:", "#0.00"},
      {"Cancelados(Meramente informativo):", "#0.00"},
      {"Total Geral:", "#900000.00"},
      {"", "Total vendas por vendedor:", "#0.00"}};
  size_t de = 0;
  for (const QStringList& e : esperadas) {
    while (de < planilha.size() && planilha[de] != e) ++de;
    ASSERT_LT(de, planilha.size()) << e.join(u'|').toStdString();
  }
}

TEST_F(Fechamento, AShiftTextThatIsNotANumberIsReportedWithTheCaption) {
  relatoriosforms::GanchoPreview preview;
  TrptFechamentoCaixa r(*caixa, caixaConexao);
  r.edtCaixa->setText("[x] CAIXA 1");
  r.BtnPrint->click();
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts()[0].startsWith("Erro ao Imprimir Relatório Fechamento do Caixa.\r")) << hook->texts()[0].toStdString();
  r.edtCaixa->setText("[999] CAIXA 1");
  r.BtnPrint->click();
  EXPECT_EQ(hook->texts().value(1), "Erro ao Imprimir Relatório Fechamento do Caixa.\rO turno 999 do caixa não existe.");
  EXPECT_TRUE(preview.vistos.empty());
}

TEST_F(Fechamento, LookupListsTheNewestOpeningFirstAndFindsTheClosingUser) {
  Exec("UPDATE entrada_operadores SET idOprFechamento = 2, dtHrSaida = '2026-03-02 18:00:00'");
  Exec("INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada) "
       "VALUES (getId('entrada_operadores'), 3, 1, '2026-03-03 08:00:00')");
  // The lookup's statement with every marker bound to a search text.
  const auto buscar = [this](const QString& texto) {
    QString sql = TrptFechamentoCaixa::SQLAberturas().join('\n');
    const int marcas = int(sql.count("\"%%\""));
    sql.replace("\"%%\"", "?");
    QSqlQuery q(connection());
    q.prepare(sql);
    for (int i = 0; i < marcas; ++i) q.addBindValue("%" + texto + "%");
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList r;
    while (q.next())
      r << QStringList{q.value(0).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}.join(" | ");
    return r;
  };
  const int turno = Turno();
  EXPECT_EQ(buscar(""), (QStringList{QStringLiteral("%1 | TRES | 03/03/26 08:00:00 ANA | ").arg(turno),
                                     QStringLiteral("%1 | CAIXA 1 | 02/03/26 08:00:00 ANA | 02/03/26 18:00:00 BIA").arg(turno - 1)}));
  EXPECT_EQ(buscar("BIA").size(), 1);
  EXPECT_EQ(buscar("03/03/26").size(), 1);

  // ". . ." fills the edit with the chosen shift.
  TrptFechamentoCaixa r(*caixa, caixaConexao);
  r.show();
  Processar();
  Respondente resp([](QWidget* w) {
    if (auto* l = qobject_cast<TlstAuxiliar*>(w)) {
      formsteste::Esperar([l] { return !l->zrqAuxiliar->IsEmpty(); });
      l->BtnOk->click();
    }
  });
  r.BitBtn2->click();
  EXPECT_EQ(r.edtCaixa->text(), QStringLiteral("[%1] TRES").arg(turno));
}

}  // namespace
}  // namespace caixaforms
