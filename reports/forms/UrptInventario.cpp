/*
 * Builds the inventory form and its report layout in one constructor, then turns the state of the
 * filter widgets into a TFiltroInventario when the user prints. While the report runs, the detail
 * band computes each line's subtotal and adds it to two running totals; the group footer prints
 * and clears one, the summary prints the other. Those totals and the stripe flag are members that
 * the band callbacks reach through the captured this, so the form must outlive its report. The
 * start callback clears both totals, which lets the same form print several times.
 */
#include "reports/forms/UrptInventario.h"

#include "core/UConstantes.h"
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
#include <QtWidgets/QTimeEdit>

TrptInventario::TrptInventario(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Inventário do Estoque"));
  EmbrulharErros = false;
  BtnCancel->setText(QStringLiteral("Sair"));
  cbGrupo = new QComboBox;
  cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
  // Entry 0 has to stay the "all groups" choice: BtnPrintClick sends a group when the index is
  // above 0.
  cbGrupo->addItems(fRelatorios.ListaGrupos(true));
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupo);
  cbStatus = new QComboBox;
  cbStatus->setObjectName(QStringLiteral("cbStatus"));
  cbStatus->addItems({QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("Todos")});
  AdicionarFiltro(QStringLiteral("Status"), cbStatus);
  // btnVendedor is filled in by this call, so the connect further down must come after it.
  edtMarca = AdicionarPesquisa(QStringLiteral("Marca"), QStringLiteral("edtMarca"), QStringLiteral("btnVendedor"),
                               btnVendedor);
  auto* data = new QWidget;
  auto* l = new QHBoxLayout(data);
  l->setContentsMargins(0, 0, 0, 0);
  dpFim = new QDateEdit(QDate::currentDate(), data);
  dpFim->setObjectName(QStringLiteral("dpFim"));
  dpFim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  dpFim->setCalendarPopup(true);
  // The last second of the day is the default, so today's movements count in full unless the user
  // picks an earlier time.
  tpFim = new QTimeEdit(QTime(23, 59, 59), data);
  tpFim->setObjectName(QStringLiteral("tpFim"));
  tpFim->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  l->addWidget(dpFim);
  l->addWidget(tpFim);
  AdicionarFiltro(QStringLiteral("Data"), data);
  clbCfopEntrada = new TCheckLista(nullptr);
  clbCfopEntrada->setObjectName(QStringLiteral("clbCfopEntrada"));
  clbCfopEntrada->SetItens(fRelatorios.ListaCfops(true));
  AdicionarFiltro(QStringLiteral("CFOP Entrada"), clbCfopEntrada);
  clbCfopSaida = new TCheckLista(nullptr);
  clbCfopSaida->setObjectName(QStringLiteral("clbCfopSaida"));
  clbCfopSaida->SetItens(fRelatorios.ListaCfops(false));
  AdicionarFiltro(QStringLiteral("CFOP Saída"), clbCfopSaida);
  clbCST = new TCheckLista(nullptr);
  clbCST->setObjectName(QStringLiteral("clbCST"));
  // List and label both follow Empresa.CRT as it is when the form is built: 3 gives "CST", another
  // value such as 1 gives "CSOSN".
  clbCST->SetItens(ListaSituacoesTributarias(Empresa.CRT));
  const QString rotulo = Empresa.CRT == 3 ? QStringLiteral("CST") : QStringLiteral("CSOSN");
  AdicionarFiltro(rotulo, clbCST);
  // Must directly follow the AdicionarFiltro call above: it takes the last QLabel among the
  // children, and a filter added in between would get the name instead.
  LabelCST = findChildren<QLabel*>().last();
  LabelCST->setObjectName(QStringLiteral("LabelCST"));
  // The three lists scroll within a few rows each: the form with its
  // buttons fits a 1366x768 screen.
  for (TCheckLista* lista : {clbCfopEntrada, clbCfopSaida, clbCST}) lista->setMaximumHeight(130);
  cbUtilizarCSTCadastro = new QCheckBox(QStringLiteral("Utilizar CST do Cadastro"));
  cbUtilizarCSTCadastro->setObjectName(QStringLiteral("cbUtilizarCSTCadastro"));
  cbUtilizarCSTCadastro->setChecked(true);
  AdicionarFiltro(QString(), cbUtilizarCSTCadastro);
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Inventário do Estoque"));
  URelatorioBase::AdicionarLinhaSituacao(QuickRep);
  // Each title below uses the same x and width as its detail field (for example 160 and 30 for the
  // stock), so both must be changed together.
  TBanda& titulos = URelatorioBase::AdicionarGrupoComTitulos(QuickRep, QStringLiteral("grupo"), 6);
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  titulos.Texto(QString(), QRectF(0, 0, 20, 5), QStringLiteral("Código"), true);
  titulos.Texto(QString(), QRectF(22, 0, 120, 5), QStringLiteral("Nome"), true);
  titulos.Texto(QString(), QRectF(144, 0, 14, 5), QStringLiteral("Unid."), true);
  titulos.Texto(QString(), QRectF(160, 0, 30, 5), QStringLiteral("Estoq. Atual"), true).Alinhamento = direita;
  titulos.Texto(QString(), QRectF(192, 0, 30, 5), QStringLiteral("Val. Compra"), true).Alinhamento = direita;
  titulos.Texto(QString(), QRectF(224, 0, 35, 5), QStringLiteral("Subtotal"), true).Alinhamento = direita;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  det.Campo(QStringLiteral("idProduto"), QRectF(0, 0, 20, 4.5));
  det.Campo(QStringLiteral("nome"), QRectF(22, 0, 120, 4.5));
  det.Campo(QStringLiteral("un"), QRectF(144, 0, 14, 4.5));
  det.Campo(QStringLiteral("estoqueCalc"), QRectF(160, 0, 30, 4.5), QStringLiteral("0.00#,##"), direita);
  det.Campo(QStringLiteral("valCompra"), QRectF(192, 0, 30, 4.5), QStringLiteral("0.000#,###"), direita);
  TElemento& sub = det.Texto(QStringLiteral("qrlSubTotal"), QRectF(224, 0, 35, 4.5), QString());
  sub.Alinhamento = direita;
  // Price and stock are turned into Currency before multiplying, and the product is rounded to
  // four decimals: 1.2345 times 3 adds 3.7035 to both totals. The totals add this value and not
  // the three-decimal text, so a printed total may differ in its last digit from the sum of the
  // printed lines.
  det.AntesDeImprimir = [this](TBanda& b) {
    const Currency valor = (Currency::FromDoubleHalfEven(QuickRep.Valor(QStringLiteral("valCompra")).toDouble()) *
                            Currency::FromDoubleHalfEven(QuickRep.Valor(QStringLiteral("estoqueCalc")).toDouble()))
                               .RoundHalfAway(4);
    totalGrupo += valor;
    totalGeral += valor;
    b.Elemento(QStringLiteral("qrlSubTotal"))->Texto = FormatarMascara(valor.ToDouble(), QStringLiteral("0.000"));
    // The flag flips after the colour is set, so neighbouring lines alternate; the group footer
    // leaves it alone, and the pattern runs on across groups.
    b.Cor = gZebrado ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    gZebrado = !gZebrado;
  };
  TBanda& rodape = QuickRep.RodapeGrupo(0);
  rodape.LinhaAcima = true;
  rodape.Texto(QString(), QRectF(160, 0, 50, 6), QStringLiteral("Total por Grupo"), true);
  rodape.Texto(QStringLiteral("qrlTotalGrupo"), QRectF(224, 0, 35, 6), QString()).Alinhamento = direita;
  rodape.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrlTotalGrupo"))->Texto = FormatarMascara(totalGrupo.ToDouble(), QStringLiteral("0.000"));
    // Cleared after printing so that the next group starts from zero. Without this, groups worth
    // 10 and 5 would print 10 and 15. totalGeral is left untouched for the summary.
    totalGrupo = Currency();
  };
  rodape.Filho(4);
  TBanda& sumario = QuickRep.Sumario();
  sumario.Altura = 6;
  sumario.LinhaAcima = true;
  sumario.Texto(QString(), QRectF(160, 0, 50, 6), QStringLiteral("Total Geral"), true);
  sumario.Texto(QStringLiteral("qrlTotalGeral"), QRectF(224, 0, 35, 6), QString()).Alinhamento = direita;
  sumario.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrlTotalGeral"))->Texto =
        FormatarMascara(totalGeral.ToDouble(), QStringLiteral("#,##0.000"));
  };
  // Runs at the start of each report run. Without the reset, a second run of a 100.00 inventory
  // would end with 200.00.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) {
    QuickRepBeforePrint();
    SetFiltro(QStringLiteral("No dia ") + MomentoEscolhido().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    totalGeral = Currency();
    totalGrupo = Currency();
  };
  FormCreate();
}

// Single source of the chosen moment: the filter line and the query both use it, so the printed
// date matches the data.
QDateTime TrptInventario::MomentoEscolhido() const { return Momento(dpFim, tpFim); }

// Looks up a brand, whatever the button's name says. The edit keeps id and description as one
// text, from which BtnPrintClick extracts the code; cancelling leaves the earlier choice in place.
void TrptInventario::btnVendedorClick() {
  QVariantMap l;
  if (EscolherMarca(this, fConexao, l))
    edtMarca->setText(ItemEscolhido(l, QStringLiteral("Id. Marca"), QStringLiteral("Descrição")));
}

// Copies the choices into a filter that the lambda captures by value, so the query does not read
// the widgets. Entry and exit CFOPs are joined into one list.
void TrptInventario::BtnPrintClick() {
  TFiltroInventario f;
  f.Momento = MomentoEscolhido();
  f.Cfops = clbCfopEntrada->CodigosMarcados() + clbCfopSaida->CodigosMarcados();
  f.Csts = clbCST->CodigosMarcados();
  f.CSTDoCadastro = cbUtilizarCSTCadastro->isChecked();
  if (cbGrupo->currentIndex() > 0) f.Grupo = CodigoDoTexto(cbGrupo->currentText());
  f.Status = CodigoDoTexto(cbStatus->currentText());
  f.Marca = CodigoDoTexto(edtMarca->text());
  // The status element is looked up by name and may be absent, hence the test; its text is set
  // before the report is produced.
  if (TElemento* e = QuickRep.Elemento(QStringLiteral("lblStatus"))) e->Texto = cbStatus->currentText();
  ImprimirRelatorio([this, f] { return fRelatorios.Inventario(f); });
}
