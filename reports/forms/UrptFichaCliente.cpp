/*
 * Builds the customer record form and its report: a block of customer data and, with
 * "Detalhamento" checked, listings of purchases, open accounts and received accounts. The detail
 * band carries the customer block, and its child bands come in pairs of a heading and a memo.
 * BtnPrintClick enables or disables those children, then loads the customer and the listings and
 * fills the memos by element name. The element names given in the constructor are therefore the
 * link between layout and data.
 */
#include "reports/forms/UrptFichaCliente.h"

#include "core/Dialogos.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Courier New 10: the listings are column-exact.
QFont FonteListagem() {
  // The listings depend on equal character widths. At 10 points a Courier character is 6 points
  // wide, the 6.0 in ColunaFicha, so column 32 starts at 32 * 6 * 25.4 / 72 = 67.7 mm. A change of
  // size here needs the same change there, or headings drift away from their columns. The style
  // hint and fixed pitch steer the choice of a substitute where Courier New is not installed.
  QFont f(QStringLiteral("Courier New"), 10);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}
// The left edge of a character column of the listings, in millimetres.
double ColunaFicha(int coluna) { return coluna * 6.0 * 25.4 / 72.0; }

}  // namespace

TrptFichaCliente::TrptFichaCliente(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setObjectName(QStringLiteral("rptFichaCliente"));
  setWindowTitle(QStringLiteral("Ficha do Cliente"));
  EmbrulharErros = false;
  edtPessoas = AdicionarPesquisa(QStringLiteral("Selecione o Cliente:"), QStringLiteral("edtPessoas"),
                                 QStringLiteral("BitBtn1"), BitBtn1);
  // BtnPrintClick takes an empty text to mean that no customer was chosen, so the field has to
  // start out empty.
  edtPessoas->clear();
  cbDetalhamento = new QCheckBox(QStringLiteral("Detalhamento"), PanelForm);
  cbDetalhamento->setObjectName(QStringLiteral("cbDetalhamento"));
  AdicionarFiltro(QString(), cbDetalhamento);
  Periodo = LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim);
  AdicionarFiltro(QString(), Periodo);
  btnLimpar = new QPushButton(QStringLiteral("Limpar"), PanelForm);
  btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
  AdicionarFiltro(QString(), btnLimpar);
  // The chooser is kept in a member so that it can be replaced. The leading :: is needed to reach
  // the free function; without it the name would find the member and call itself.
  EscolherCliente = [this](QVariantMap& l) { return ::EscolherCliente(this, fConexao, l); };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  // The clicked signal follows user action, not setChecked; code that checks the box that way must
  // also call cbDetalhamentoClick to show the period.
  connect(cbDetalhamento, &QCheckBox::clicked, this, [this] { cbDetalhamentoClick(); });
  connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Ficha do Cliente"));
  // The standard filter line stays hidden; the period is printed by "QRFiltro" in the purchases
  // heading instead, and so appears just with the detailed report.
  QuickRep.Elemento(URelatorioBase::kFiltro)->Visivel = false;

  // The customer's block.
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 45;
  // Places a bold label and its value side by side. A leading '*' makes the value a plain named
  // text to be filled by code instead of a database field: "*qrlCidade" becomes the element
  // "qrlCidade".
  auto par = [&d](const char* rotulo, const char* campo, double x, double y, double wr, double wv) {
    d.Texto(QString(), QRectF(x, y, wr, 5), QString::fromUtf8(rotulo), true);
    if (campo[0] == '*')
      d.Texto(QString::fromLatin1(campo + 1), QRectF(x + wr, y, wv, 5), QString());
    else
      d.Campo(QString::fromLatin1(campo), QRectF(x + wr, y, wv, 5));
  };
  par("Razão Social:", "razaoSocial", 0, 0, 26, 150);
  par("CNPJ/CPF:", "cpfCnpj", 180, 0, 26, 70);
  par("Fantasia:", "nomeFantasia", 0, 5, 26, 150);
  par("RG/IE:", "rgIe", 180, 5, 26, 70);
  par("Cidade:", "*qrlCidade", 0, 10, 26, 150);
  par("Tel:", "tel", 180, 10, 26, 70);
  par("Bairro:", "bairro", 0, 15, 26, 150);
  par("Cel:", "cel", 180, 15, 26, 70);
  par("Logradouro:", "logradouro", 0, 20, 26, 150);
  par("Última Compra:", "dtUltima", 180, 20, 28, 68);
  par("Complemento:", "complemento", 0, 25, 26, 70);
  par("Nº:", "numero", 98, 25, 8, 20);
  par("Cep:", "cep", 128, 25, 10, 30);
  // Written out rather than through par, because the amount needs a number mask.
  d.Texto(QString(), QRectF(180, 25, 26, 5), QStringLiteral("Lim. Crédito:"), true);
  d.Campo(QStringLiteral("limiteCredito"), QRectF(206, 25, 40, 5), QStringLiteral("#,##0.00"));
  par("Email:", "email", 0, 30, 26, 150);
  d.Texto(QString(), QRectF(0, 35, 26, 5), QStringLiteral("Obs.:"), true);
  TElemento& obs = d.Memo(QStringLiteral("qrmObs"), QRectF(26, 35, 251, 5), {});
  obs.Fonte = FonteUnidades(13);
  // Runs before the band prints, when the current row's values can be read. It joins city and
  // state into one text, as in "Curitiba - PR", and splits the notes into lines for the memo.
  d.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrlCidade"))->Texto =
        QuickRep.Valor(QStringLiteral("cidade")).toString() + QStringLiteral(" - ") +
        QuickRep.Valor(QStringLiteral("uf")).toString();
    const QString texto = QuickRep.Valor(QStringLiteral("obs")).toString();
    b.Elemento(QStringLiteral("qrmObs"))->DefinirLinhasDeTexto(texto);
  };

  // The listings: a head band and a memo band each.
  struct Cabeca {
    // The position is counted in characters, not millimetres; ColunaFicha converts it.
    const char* texto;
    int coluna;
  };
  // Adds a heading band with a title and column captions. With filtro the band grows from 12 to 17
  // mm and the rest moves down by 5 to make room for the period line, so captions start at 11
  // instead of 6.
  auto cabecalho = [&d](const char* nome, const char* titulo, std::initializer_list<Cabeca> cabecas, bool filtro) {
    TBanda& b = d.Filho(filtro ? 17 : 12);
    b.Nome = QString::fromLatin1(nome);
    double y = 0;
    if (filtro) {
      b.Texto(QStringLiteral("QRFiltro"), QRectF(0, 0, 200, 5), QString(), true);
      y = 5;
    }
    b.Texto(QString(), QRectF(0, y, 80, 6), QString::fromUtf8(titulo), true).Fonte = FonteUnidades(16, true);
    for (const Cabeca& c : cabecas)
      b.Texto(QString(), QRectF(ColunaFicha(c.coluna), y + 6, 40, 5), QString::fromUtf8(c.texto), true);
    b.LinhaAbaixo = true;
  };
  // Adds the band for a listing's text. The memo starts empty and is found by its name when
  // BtnPrintClick fills it.
  auto memo = [&d](const char* banda, const char* nome) {
    TBanda& b = d.Filho(5);
    b.Nome = QString::fromLatin1(banda);
    b.Memo(QString::fromLatin1(nome), QRectF(0, 0, 277, 4.5), {}).Fonte = FonteListagem();
  };
  // The numbers are character columns of the text lines that ListagensFicha builds. They must
  // match its layout: a field moved there needs its caption moved here.
  cabecalho("ChildCompras", "COMPRAS",
            {{"ID", 0}, {"Data", 16}, {"Produto", 32}, {"Quantidade", 88}, {"Val. Unid.", 103}, {"Subtotal", 118}},
            true);
  memo("DetalCompras", "qrmCompras");
  cabecalho("ChildReceber", "CONTAS A RECEBER", {{"ID", 0}, {"Histórico", 15}, {"Dt. Vencimento", 104}, {"Valor", 119}},
            false);
  memo("DetalReceber", "qrmReceber");
  cabecalho("ChildRecebidas", "CONTAS RECEBIDAS",
            {{"ID", 0}, {"Histórico", 15}, {"Dt. Vencimento", 90}, {"Dt. Baixa", 105}, {"Valor", 120}}, false);
  memo("DetalRecebidas", "qrmRecebidas");
  // Sized with the period shown, which "Detalhamento" brings back.
  FormCreate();
  // Agrees with the unchecked box at the start; cbDetalhamentoClick keeps the two in step
  // afterwards.
  Periodo->setVisible(false);
}

void TrptFichaCliente::BitBtn1Click() {
  QVariantMap l;
  // A cancelled choice keeps the previous customer, both name and id.
  if (!EscolherCliente(l)) return;
  edtPessoas->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  IdCliente = l.value(QStringLiteral("ID")).toLongLong();
}

void TrptFichaCliente::cbDetalhamentoClick() { Periodo->setVisible(cbDetalhamento->isChecked()); }

// Clears name and id together, so a stale id cannot remain behind an empty field, and sets the
// period back to the current month. "Detalhamento" keeps its state.
void TrptFichaCliente::btnLimparClick() {
  edtPessoas->clear();
  IdCliente = 0;
  dtpInicio->setDate(InicioDoMes().date());
  dtpFim->setDate(FimDoMes().date());
}

void TrptFichaCliente::BtnPrintClick() {
  // The name stands in for the id in this check, which works because BitBtn1Click and
  // btnLimparClick change both together.
  if (edtPessoas->text().isEmpty()) {
    Mensagem(QStringLiteral("Selecione um Cliente"), windowTitle(), MB::OK | MB::ICONWARNING);
    return;
  }
  const bool detalhe = cbDetalhamento->isChecked();
  // Dates, id and the detail choice are copied here and captured by value, so the function below
  // works with the choices made at the click.
  const QDate inicio = dtpInicio->date(), fim = dtpFim->date();
  const qint64 id = IdCliente;
  // Covers the headings and memos at once; without detail just the customer block prints. Set on
  // each print, so a later detailed print gets them back.
  for (auto& f : QuickRep.Detalhe().Filhos) f->Habilitada = detalhe;
  ImprimirRelatorio([this, detalhe, inicio, fim, id] {
    TDadosRelatorio mestre = fRelatorios.FichaCliente(id);
    // Starts from empty listings, so those of a previous customer cannot appear again.
    fListagens = TListagensFicha();
    // Skips the purchase and account queries when they would not be printed or when no customer
    // row was found.
    if (detalhe && !mestre.Vazio())
      fListagens = ListagensFicha(fRelatorios.ComprasCliente(id, inicio, fim), fRelatorios.ContasCliente(id, inicio, fim));
    QuickRep.Elemento(QStringLiteral("QRFiltro"))->Texto = QStringLiteral("Periodo de:") +
                                                           inicio.toString(QStringLiteral("dd/MM/yyyy")) +
                                                           QStringLiteral(" a ") +
                                                           fim.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(":");
    // The memos are filled before mestre is returned, so their lines are in place when the report
    // goes on to print the customer row.
    QuickRep.Elemento(QStringLiteral("qrmCompras"))->DefinirLinhasEmColunas(fListagens.Compras);
    QuickRep.Elemento(QStringLiteral("qrmReceber"))->DefinirLinhasEmColunas(fListagens.Receber);
    QuickRep.Elemento(QStringLiteral("qrmRecebidas"))->DefinirLinhasEmColunas(fListagens.Recebidas);
    return mestre;
  });
}
