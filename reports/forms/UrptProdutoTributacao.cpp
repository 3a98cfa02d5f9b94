#include "reports/forms/UrptProdutoTributacao.h"

#include "core/UConstantes.h"
#include "core/UString.h"
#include "reports/URelatorioBase.h"
#include "reports/URelatoriosFiscais.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
const QString kMascaraTaxa = QStringLiteral("#,####0.00");

// A bold caption and a field, 8 points.
void RotuloCampo(TBanda& b, const char* rotulo, double x, double w, const char* campo, double xc, double wc, double y,
                 const QString& mascara = QString()) {
  // Caption and field share y and height, so one call gives one aligned pair. The caption is added
  // first and the field last, an order the constructor relies on when it restyles the last
  // element.
  b.Texto(QString(), QRectF(x, y, w, 4.5), QString::fromUtf8(rotulo), true).Fonte.setPointSize(8);
  b.Campo(QString::fromLatin1(campo), QRectF(xc, y, wc, 4.5), mascara).Fonte.setPointSize(8);
}
}  // namespace

TrptProdutosTributacao::TrptProdutosTributacao(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptProdutosTributacao"));
  setWindowTitle(QStringLiteral("Produtos por Tributação"));
  edtProduto = AdicionarPesquisa(QStringLiteral("Produto"), QStringLiteral("edtProduto"), QStringLiteral("BitBtn1"), BitBtn1);
  const auto combo = [this](const char* nome) {
    auto* c = new QComboBox(PanelForm);
    c->setObjectName(QString::fromLatin1(nome));
    // With this policy the size hint follows the 45-character minimum and not the longest item, so
    // a long group or tax description does not widen the form.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(45);
    return c;
  };
  cbGrupoProduto = combo("cbGrupoProduto");
  cbTabelaPrecos = combo("cbTabelaPrecos");
  FormBase::Protegido([this] {
    cbGrupoProduto->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM grupo_produtos ORDER BY descricao"),
                                                  QStringLiteral("idGrupoProduto"), QStringLiteral("descricao"),
                                                  QStringLiteral("Todos"), false));
    cbTabelaPrecos->addItems(ListaCodigoDescricao(
        fConexao, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos ORDER BY idTabelaPreco"),
        QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QStringLiteral("Padrão"), false));
  });
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupoProduto);
  edNCM = AdicionarPesquisa(QStringLiteral("NCM"), QStringLiteral("edNCM"), QStringLiteral("bitNCM"), bitNCM);
  cbStatus = combo("cbStatus");
  cbStatus->addItems({QStringLiteral("Todos"), QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo")});
  AdicionarFiltro(QStringLiteral("Status"), cbStatus);
  cbICMS = combo("cbICMS");
  cbICMS->addItem(QStringLiteral("Todos"));
  // The list depends on Empresa.CRT as it stands when the window is built; a later change shows
  // only in a new window.
  cbICMS->addItems(RelatoriosFiscais::ItensCstIcms(Empresa.CRT));
  AdicionarFiltro(QStringLiteral("CST ICMS"), cbICMS);
  cbPIS = combo("cbPIS");
  cbPIS->addItem(QStringLiteral("Todos"));
  cbPIS->addItems(RelatoriosFiscais::ItensCstPisCofinsProduto(false));
  AdicionarFiltro(QStringLiteral("CST PIS"), cbPIS);
  cbCOFINS = combo("cbCOFINS");
  cbCOFINS->addItem(QStringLiteral("Todos"));
  cbCOFINS->addItems(RelatoriosFiscais::ItensCstPisCofinsProduto(true));
  AdicionarFiltro(QStringLiteral("CST COFINS"), cbCOFINS);
  AdicionarFiltro(QStringLiteral("Tabela de preços"), cbTabelaPrecos);
  Button1 = new QPushButton(QStringLiteral("Limpar"), PanelForm);
  Button1->setObjectName(QStringLiteral("Button1"));
  AdicionarFiltro(QString(), Button1);
  // Set here because Button1Click does not touch the price table. "Limpar" therefore keeps the
  // table the user picked.
  cbTabelaPrecos->setCurrentIndex(0);
  // Gives the window its starting state through the same code as "Limpar". It must follow the
  // creation of the filter widgets, since it dereferences them.
  Button1Click();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { BitBtn1Click(); }); });
  connect(bitNCM, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { bitNCMClick(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Produto por Tributação"));
  // The width is read after SetPaisagem, so the filter line is stretched to the landscape page.
  if (TElemento* f = QuickRep.Elemento(URelatorioBase::kFiltro)) f->Area.setWidth(QuickRep.LarguraUtil());
  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 5.5;
  d.LinhaAbaixo = true;
  RotuloCampo(d, "Produto:", 0, 14, "Produto", 14, 90, 0.5);
  // Elementos.back() is the product field just added by RotuloCampo, so this line must stay
  // directly after that call.
  d.Elementos.back()->Fonte.setPointSize(7);  // a 13-digit code and a 50-character name
  RotuloCampo(d, "Un:", 105, 6, "un", 111, 7, 0.5);
  RotuloCampo(d, "NCM:", 119, 9, "ncm", 128, 16, 0.5);
  RotuloCampo(d, "Grupo:", 145, 11, "Grupo", 156, 44, 0.5);
  RotuloCampo(d, "Val. Compra:", 201, 19, "valCompra", 220, 16, 0.5, QStringLiteral("0.000"));
  RotuloCampo(d, "Val. Venda:", 238, 18, "valVenda", 256, 18, 0.5, QStringLiteral("0.000"));
  TBanda& t = d.Filho(20.5);
  t.Nome = QStringLiteral("ChildBand1");
  t.LinhaAbaixo = true;
  t.Texto(QString(), QRectF(0, 0.5, 30, 4.5), QStringLiteral("Tributação"), true).Fonte.setPointSize(8);
  // The tax rows start at 5.5, 10.5 and 15.5. The last ends at 15.5 + 4.5 = 20, inside the band's
  // 20.5. ICMS, PIS and COFINS share the x positions 0, 42 and 75, which keeps their codes and
  // rates in columns.
  RotuloCampo(t, "CST ICMS/CSOSN:", 0, 27, "cstICMS", 27, 13, 5.5);
  RotuloCampo(t, "ICMS %:", 42, 17, "pICMS", 59, 14, 5.5, kMascaraTaxa);
  RotuloCampo(t, "Red. ICMS %:", 75, 30, "pRedICMS", 105, 16, 5.5, kMascaraTaxa);
  RotuloCampo(t, "ICMS ST %:", 123, 18, "pICMSST", 141, 15, 5.5, kMascaraTaxa);
  RotuloCampo(t, "Agr. ICMS ST %:", 158, 24, "pAgrICMSST", 182, 15, 5.5, kMascaraTaxa);
  RotuloCampo(t, "Red. ICMS ST %:", 199, 24, "pRedICMSST", 223, 15, 5.5, kMascaraTaxa);
  RotuloCampo(t, "CST PIS:", 0, 27, "cstPIS", 27, 13, 10.5);
  RotuloCampo(t, "PIS %:", 42, 17, "pPIS", 59, 14, 10.5, kMascaraTaxa);
  RotuloCampo(t, "Nat. Receita PIS:", 75, 30, "natReceitaPIS", 105, 16, 10.5);
  RotuloCampo(t, "CST COFINS:", 0, 27, "cstCOFINS", 27, 13, 15.5);
  RotuloCampo(t, "COFINS %:", 42, 17, "pCOFINS", 59, 14, 15.5, kMascaraTaxa);
  RotuloCampo(t, "Nat. Receita COFINS:", 75, 30, "natReceitaCOFINS", 105, 16, 15.5);
  // A child band without elements, 3 high, leaves a gap between one product and the next.
  d.Filho(3).Nome = QStringLiteral("ChildBand3");
  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 6;
  s.Texto(QString(), QRectF(0, 1, 45, 5), QStringLiteral("Quantidade de Produtos:"), true);
  s.Texto(QStringLiteral("qrlQuantidade"), QRectF(46, 1, 30, 5), QString(), true);
  // The number of products is known only once the data is there, so the summary label stays empty
  // in the layout and is filled just before printing starts.
  QuickRep.AntesDeIniciar = [this](TRelatorio& r) {
    QuickRepBeforePrint();
    if (TElemento* e = r.Elemento(QStringLiteral("qrlQuantidade"))) e->Texto = QString::number(r.Dados.Count());
  };
  FormCreate();
}

void TrptProdutosTributacao::Button1Click() {
  edtProduto->setText(QStringLiteral("Todos"));
  edNCM->setText(QStringLiteral("Todos"));
  for (QComboBox* c : {cbGrupoProduto, cbICMS, cbPIS, cbCOFINS}) c->setCurrentIndex(0);
  // Index 1 is "[A] Ativo", so the default report lists active products, not every status.
  cbStatus->setCurrentIndex(1);
  // The same widgets are disabled in EscolherProduto. A filter added to one list belongs in the
  // other too, or it would stay locked after "Limpar".
  for (QWidget* w : std::initializer_list<QWidget*>{cbGrupoProduto, edNCM, bitNCM, cbICMS, cbPIS, cbCOFINS, cbStatus})
    w->setEnabled(true);
}

void TrptProdutosTributacao::EscolherProduto(const QString& id, const QString& produto) {
  Button1Click();
  for (QWidget* w : std::initializer_list<QWidget*>{cbGrupoProduto, edNCM, bitNCM, cbICMS, cbPIS, cbCOFINS, cbStatus})
    w->setEnabled(false);
  // The brackets let BtnPrintClick read the code back from the text: ID 12 with product CIMENTO
  // becomes "[12] CIMENTO".
  edtProduto->setText(QStringLiteral("[") + id + QStringLiteral("] ") + produto);
}

void TrptProdutosTributacao::BitBtn1Click() {
  QVariantMap l;
  if (EscolherProdutoTributacao(this, fConexao, l))
    EscolherProduto(l.value(QStringLiteral("ID")).toString(), l.value(QStringLiteral("Produto")).toString());
}

void TrptProdutosTributacao::bitNCMClick() {
  QVariantMap l;
  // Cancelling leaves the previous NCM text, and so the previous filter, in place.
  if (EscolherNcm(this, fConexao, l)) edNCM->setText(ItemEscolhido(l, QStringLiteral("NCM"), QStringLiteral("Descrição")));
}

void TrptProdutosTributacao::BtnPrintClick() {
  RelatoriosFiscais::TFiltroProdutosTributacao f;
  // Read outside the product test below, so the price table applies to a single product as well.
  // At index 0, "Padrão", the field keeps its default.
  if (cbTabelaPrecos->currentIndex() > 0) f.TabelaPreco = CodigoEntreColchetes(cbTabelaPrecos->currentText());
  // A chosen product replaces the other filters: group, NCM, status and tax codes are not read,
  // whatever their locked widgets show.
  if (edtProduto->text() != u"Todos") {
    f.Produto = CodigoEntreColchetes(edtProduto->text());
  } else {
    if (cbGrupoProduto->currentIndex() > 0) f.Grupo = CodigoEntreColchetes(cbGrupoProduto->currentText());
    if (edNCM->text() != u"Todos") f.Ncm = CodigoEntreColchetes(edNCM->text());
    f.Status = CodigoEntreColchetes(cbStatus->currentText());
    f.CstIcms = CodigoEntreColchetes(cbICMS->currentText());
    f.CstPis = CodigoEntreColchetes(cbPIS->currentText());
    f.CstCofins = CodigoEntreColchetes(cbCOFINS->currentText());
  }
  SetFiltro(QStringLiteral("Produto: ") + edtProduto->text() + QStringLiteral(", Grupo: ") +
            cbGrupoProduto->currentText() + QStringLiteral(", NCM: ") + Esquerda(edNCM->text(), 20) +
            QStringLiteral(", Status: ") + cbStatus->currentText() + QStringLiteral(", CST ICMS: ") +
            Esquerda(cbICMS->currentText(), 20) + QStringLiteral(", CST PIS: ") + Esquerda(cbPIS->currentText(), 15) +
            QStringLiteral(", CST COFINS: ") + Esquerda(cbCOFINS->currentText(), 15));
  // The job captures copies of the connection handle and the filter instead of the form, so later
  // changes to the widgets do not alter the query. Copies of a QSqlDatabase refer to the same
  // connection.
  QSqlDatabase c = fConexao;
  ImprimirRelatorio([c, f] { return RelatoriosFiscais::ProdutosTributacao(c, f); });
}
