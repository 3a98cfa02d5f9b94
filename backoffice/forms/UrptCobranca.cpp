/*
 * Builds two reports over receivables, each with its filter panel, lookup buttons and bands. A
 * lookup stores the chosen id in a member and shows the name in an edit; the query is filtered by
 * the id, and an empty or zero id means no restriction. Printing copies the controls and ids into
 * a filter structure, sets the filter line and gives ImprimirRelatorio a callable that fetches the
 * rows. While the bands print, handlers change members such as gZebrado and Clientes, so these are
 * reset when a run starts.
 */
#include "backoffice/forms/UrptCobranca.h"
#include "shell/forms/EditEx.h"

#include "backoffice/forms/URelatoriosFinanceirosComum.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace rfc = RelatoriosFinanceirosForms;

// Order of work: filter controls first, then their signals, then the bands, then FormCreate, and
// last the payment kinds, which come from fRelatorios.
TrptCobranca::TrptCobranca(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Contas a Receber(Cobrança)"));
  EmbrulharErros = false;
  // LinhaPesquisa builds the edit and its button and returns them through the last two arguments,
  // so the connect calls further down must come after it.
  rfc::AdicionarLinha(*this, QStringLiteral("Cliente"),
                      rfc::LinhaPesquisa(QStringLiteral("edtPessoas"), QStringLiteral("Todos"), QStringLiteral("BitBtn1"),
                                         edtPessoas, BitBtn1));
  AdicionarFiltro(QStringLiteral("Período"), LinhaPeriodo(InicioDoMes().date(), FimDoMes().date(), dtpInicio, dtpFim));
  cbMostrarVencidas = new QCheckBox(QStringLiteral("Mostrar Apenas Contas Vencidas"));
  cbMostrarVencidas->setObjectName(QStringLiteral("cbMostrarVencidas"));
  AdicionarFiltro(QString(), cbMostrarVencidas);
  QWidget* cidade =
      rfc::LinhaPesquisa(QStringLiteral("edtCidade"), QStringLiteral("Todos"), QStringLiteral("BitBtn2"), edtCidade, BitBtn2);
  edtUF = new QLineEdit(QStringLiteral("****"), cidade);
  edtUF->setObjectName(QStringLiteral("edtUF"));
  edtUF->setReadOnly(true);
  edtUF->setFixedWidth(40);
  // Puts the state in front of the city edit. The cast is unchecked, so the row made by
  // LinhaPesquisa has to keep a QHBoxLayout.
  static_cast<QHBoxLayout*>(cidade->layout())->insertWidget(0, edtUF);
  rfc::AdicionarLinha(*this, QStringLiteral("UF / Cidade"), cidade);
  rfc::AdicionarLinha(*this, QStringLiteral("Rota"),
                      rfc::LinhaPesquisa(QStringLiteral("edtRota"), QStringLiteral("Todos"), QStringLiteral("btnRota"),
                                         edtRota, btnRota));
  cbFormaPgto = new QComboBox;
  cbFormaPgto->setObjectName(QStringLiteral("cbFormaPgto"));
  AdicionarFiltro(QStringLiteral("Forma de Pagamento"), cbFormaPgto);
  // Disabling only blocks input: BtnPrintClick still copies both dates, and ApenasVencidas tells
  // the query which mode applies.
  connect(cbMostrarVencidas, &QCheckBox::toggled, this, [this](bool v) {
    dtpInicio->setEnabled(!v);
    dtpFim->setEnabled(!v);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });
  connect(btnRota, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnRotaClick(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Contas a Receber(Cobrança)"));
  TBanda& grupo = QuickRep.AdicionarGrupo(QStringLiteral("Cliente"), 15, 6);
  grupo.Nome = QStringLiteral("QRGroup1");
  grupo.LinhaAcima = true;
  struct Par {
    const char* rotulo;
    const char* campo;
    double x, y, w;
  };
  // Three lines at 0.5, 5 and 9.5, each 4.5 high, so the block ends at 14 within the group header.
  // The label takes 18 and the field follows at x + 18.
  const Par pares[] = {{"Cliente:", "Cliente", 0, 0.5, 110},   {"Cidade:", "cidade", 140, 0.5, 60},
                       {"Endereço:", "Endereco", 0, 5, 110},   {"Bairro:", "bairro", 140, 5, 60},
                       {"UF:", "uf", 225, 5, 20},              {"CEP:", "cep", 0, 9.5, 30},
                       {"Fone:", "tel", 140, 9.5, 40},         {"Celular:", "cel", 225, 9.5, 40}};
  for (const Par& p : pares) {
    rfc::Rotulo(grupo, QString::fromUtf8(p.rotulo), p.x, p.y, 18);
    grupo.Campo(QString::fromLatin1(p.campo), QRectF(p.x + 18, p.y, p.w, 4.5));
  }
  // Counts customers by counting group headers as they print, so the number is complete only at
  // the end of the report.
  grupo.AntesDeImprimir = [this](TBanda&) { ++Clientes; };
  TBanda& titulos = grupo.Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  const QString real = QStringLiteral("R$#,##0.00");
  // The x and width of the three money columns (88, 115 and 142, each 25 wide) are repeated in the
  // footer and summary sums below; move them together or the totals no longer stand under their
  // columns.
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("Número"), QStringLiteral("Codigo"), 0, 28},
                                    {QString(), QStringLiteral("Emissão"), QStringLiteral("dtLancamento"), 30, 34},
                                    {QString(), QStringLiteral("Vencimento"), QStringLiteral("dtVencimento"), 66, 20},
                                    {QString(), QStringLiteral("Valor Bruto"), QStringLiteral("valor"), 88, 25, real},
                                    {QString(), QStringLiteral("Out. Desp."), QStringLiteral("Outros"), 115, 25, real},
                                    {QString(), QStringLiteral("Receber"), QStringLiteral("Receber"), 142, 25, real},
                                    {QString(), QStringLiteral("Parcela"), QStringLiteral("Parcelas"), 170, 15},
                                    {QString(), QStringLiteral("Historico"), QStringLiteral("historico"), 187, 90}});
  Zebrar(det, gZebrado);
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rfc::Rotulo(rodape, QStringLiteral("Quantidade:"), 0, 0.5, 22);
  rodape.Adicionar(TTipoElemento::teContagem, QRectF(23, 0.5, 20, 4.5)).Nome = QStringLiteral("qrlTotalContas");
  // std::pair deduces const char* from the literals, whatever their length, so the three pairs
  // have one type and can form the list being looped over.
  for (const auto& [campo, x] : {std::pair{"valor", 88.0}, std::pair{"Outros", 115.0}, std::pair{"Receber", 142.0}})
    rodape.Soma(QString::fromLatin1(campo), QRectF(x, 0.5, 25, 4.5), real).Alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
  TBanda& sum = QuickRep.Sumario();
  sum.Altura = 7;
  sum.LinhaAcima = true;
  rfc::Rotulo(sum, QStringLiteral("Quantidade Clientes:"), 0, 1, 38);
  // Starts with an empty text, because the number of customers is not known while the layout is
  // built.
  TElemento& clientes = sum.Texto(QStringLiteral("qrlTotalClientes"), QRectF(39, 1, 20, 4.5), QString());
  // Fills in the count just before the summary prints, after the group headers have raised it. The
  // handler keeps a reference to the element itself, so that element must stay in the band as long
  // as the handler does.
  sum.AntesDeImprimir = [this, &clientes](TBanda&) { clientes.Texto = QString::number(Clientes); };
  rfc::Rotulo(sum, QStringLiteral("Total:"), 115, 1, 25).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  sum.Soma(QStringLiteral("Receber"), QRectF(142, 1, 25, 4.5), real).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  // A form can print more than once. Without this reset the customer count of a second run would
  // be added to the first: 10 customers printed twice would show 20.
  rfc::AoIniciar(QuickRep, [this] {
    gZebrado = false;
    Clientes = 0;
    ContasCliente = 0;
  });
  FormCreate();
  FormBase::Protegido([this] {
    // BtnPrintClick treats index 0 as no restriction, so TiposPagamento has to return its
    // catch-all entry first. If the list stays empty the index is -1, which also means no
    // restriction.
    cbFormaPgto->addItems(fRelatorios.TiposPagamento());
    cbFormaPgto->setCurrentIndex(0);
  });
}

// Cancelling the lookup leaves the earlier customer in force, both name and id.
void TrptCobranca::BitBtn1Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Clientes"),
                     ConsultasFinanceiras::ClientesCobranca(), l))
    return;
  edtPessoas->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  // The keys must match the column names of the lookup query exactly. QVariantMap returns an
  // invalid value for an unknown key, which becomes an empty id and so widens the report to all
  // customers.
  IdPessoa = l.value(QStringLiteral("ID")).toString();
}

// One choice sets three things: the code that filters, and the state and city that are shown. They
// are set together so that the display agrees with the filter.
void TrptCobranca::BitBtn2Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Cidades"), ConsultasFinanceiras::Cidades(), l))
    return;
  CodCidade = l.value(QStringLiteral("Cod. Cidade")).toString();
  edtUF->setText(l.value(QStringLiteral("UF")).toString());
  edtCidade->setText(l.value(QStringLiteral("Cidade")).toString());
}

// The edit shows a text made from id and name, while the bare id is kept apart in IdRota, so the
// query never has to parse the display.
void TrptCobranca::btnRotaClick() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Rota"), ConsultasFinanceiras::Rotas(), l))
    return;
  edtRota->setText(ItemEscolhido(l, QStringLiteral("ID"), QStringLiteral("Nome")));
  IdRota = l.value(QStringLiteral("ID")).toString();
}

// Ids and displayed texts travel together in f: TextoFiltroCobranca receives nothing else, so
// whatever the filter line is to mention must be in the structure.
void TrptCobranca::BtnPrintClick() {
  TFiltroCobranca f;
  f.Inicio = dtpInicio->date();
  f.Fim = dtpFim->date();
  f.ApenasVencidas = cbMostrarVencidas->isChecked();
  f.IdPessoa = IdPessoa;
  f.NomePessoa = edtPessoas->text();
  f.CodCidade = CodCidade;
  f.Cidade = edtCidade->text();
  f.UF = edtUF->text();
  f.IdRota = IdRota;
  f.Rota = edtRota->text();
  // Both fields stay at their defaults for the first entry; otherwise TipoPg gets the code in
  // brackets and TextoTipoPg the whole text of the entry.
  if (cbFormaPgto->currentIndex() > 0) {
    f.TipoPg = CodigoEntreColchetes(cbFormaPgto->currentText());
    f.TextoTipoPg = cbFormaPgto->currentText();
  }
  SetFiltro(TextoFiltroCobranca(f));
  ImprimirRelatorio([this, f] { return fRelatorios.Cobranca(f); });
}

// ---------------------------------------------------------------- contract end

TrptParcelasEmAberto::TrptParcelasEmAberto(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  // This form follows the same pattern as the one above, but has no period: the rows are chosen by
  // number of instalments and month.
  setWindowTitle(QStringLiteral("Final do Contrato"));
  EmbrulharErros = false;
  SpinEdit1 = new QSpinBox;
  EditEx::TornarInteira(SpinEdit1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  // The lower limit keeps Parcelamento at 1 or more, so the filter never asks for a contract of
  // zero instalments.
  SpinEdit1->setRange(1, 999);
  SpinEdit1->setValue(12);
  AdicionarFiltro(QStringLiteral("Parcelamento"), SpinEdit1);
  rfc::AdicionarLinha(*this, QStringLiteral("Cliente"),
                      rfc::LinhaPesquisa(QStringLiteral("edtPessoas"), QStringLiteral("Todos"), QStringLiteral("BitBtn1"),
                                         edtPessoas, BitBtn1));
  rfc::AdicionarLinha(*this, QStringLiteral("Cidade"),
                      rfc::LinhaPesquisa(QStringLiteral("edtCidade"), QStringLiteral("Todos"), QStringLiteral("BitBtn2"),
                                         edtCidade, BitBtn2));
  cbMes = new QComboBox;
  cbMes->setObjectName(QStringLiteral("cbMes"));
  // The entries must stay in calendar order, since the month number is derived from the position
  // in the list and not from the text.
  cbMes->addItems({QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                   QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"), QStringLiteral("JULHO"),
                   QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),
                   QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")});
  // Months count from 1 and the combo from 0: in March, month 3 selects index 2, "MARÇO", and
  // BtnPrintClick adds the 1 again. The date is taken from fRelatorios, the same object that later
  // runs the query.
  cbMes->setCurrentIndex(fRelatorios.Hoje().month() - 1);
  AdicionarFiltro(QStringLiteral("Mês"), cbMes);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn2Click(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Final do Contrato"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  URelatorioBase::AdicionarColunas(titulos, det,
                                   {{QString(), QStringLiteral("Cliente"), QStringLiteral("Cliente"), 0, 120},
                                    {QString(), QStringLiteral("Parc."), QStringLiteral("parcela"), 122, 12},
                                    {QString(), QStringLiteral("Dt. Venci."), QStringLiteral("dtVencimento"), 136, 22},
                                    {QString(), QStringLiteral("Valor"), QStringLiteral("valor"), 160, 28,
                                     QStringLiteral("R$#,##0.00")},
                                    {QString(), QStringLiteral("Banco do Boleto"), QStringLiteral("BancoBoleto"), 192,
                                     85}});
  // Silver first, then the window colour.
  det.AntesDeImprimir = [this](TBanda& b) {
    // The flag is read before it is flipped, so false gives silver. Three rows print silver,
    // white, silver and leave it true; without the reset below, the next run would begin with
    // white.
    b.Cor = gZebrado ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0);
    gZebrado = !gZebrado;
  };
  rfc::AoIniciar(QuickRep, [this] { gZebrado = false; });
  TBanda& sum = QuickRep.Sumario();
  sum.Altura = 7;
  sum.LinhaAcima = true;
  // Counts the rows, one per instalment listed; the sum beside it stands under the "Valor" column,
  // at 160 and 28 wide like the column itself.
  sum.Adicionar(TTipoElemento::teContagem, QRectF(0, 1, 20, 4.5));
  rfc::Rotulo(sum, QStringLiteral("Total:"), 130, 1, 28).Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  sum.Soma(QStringLiteral("valor"), QRectF(160, 1, 28, 4.5), QStringLiteral("R$#,##0.00")).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  FormCreate();
}

void TrptParcelasEmAberto::BitBtn1Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Clientes"),
                     ConsultasFinanceiras::ClientesMensalistas(), l))
    return;
  edtPessoas->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  // Here the id is a number and 0 means no customer filter. toLongLong also gives 0 for a value it
  // cannot convert.
  IdPessoa = l.value(QStringLiteral("ID")).toLongLong();
}

void TrptParcelasEmAberto::BitBtn2Click() {
  QVariantMap l;
  if (!rfc::Escolher(this, fConexao, QStringLiteral("Lista auxiliar de Cidades"), ConsultasFinanceiras::Cidades(), l))
    return;
  CodCidade = l.value(QStringLiteral("Cod. Cidade")).toString();
  // The state goes in brackets behind the city name because this form has no separate field for
  // it; only CodCidade reaches the query.
  edtCidade->setText(l.value(QStringLiteral("Cidade")).toString() + QStringLiteral(" [") +
                     l.value(QStringLiteral("UF")).toString() + QStringLiteral("]"));
}

void TrptParcelasEmAberto::BtnPrintClick() {
  TFiltroParcelasEmAberto f;
  f.Parcelamento = SpinEdit1->value();
  f.Mes = cbMes->currentIndex() + 1;
  f.IdPessoa = IdPessoa;
  f.CodCidade = CodCidade;
  // The filter line names customer and city only when they restrict the report. With both it reads
  // like "Name Cidade: City [UF] Parcelamento: 12 Mês: MARÇO"; with neither it starts at "
  // Parcelamento: ".
  QString filtro;
  if (IdPessoa != 0) filtro = edtPessoas->text();
  if (!CodCidade.isEmpty()) filtro += QStringLiteral(" Cidade: ") + edtCidade->text();
  SetFiltro(filtro + QStringLiteral(" Parcelamento: ") + QString::number(f.Parcelamento) + QStringLiteral(" Mês: ") +
            cbMes->currentText());
  // The copy of f fixes the choices made at the time of the click, and the callable does not read
  // the controls again.
  ImprimirRelatorio([this, f] { return fRelatorios.ParcelasEmAberto(f); });
}
