/*
 * Builds the form and report that show a product's stock side by side for up to seven locations.
 * The constructor creates seven hidden title and value pairs and keeps pointers to them in aQRL
 * and aQRDBT. clbLocaisClickCheck holds the number of checked locations to that limit while the
 * user clicks. BtnPrintClick hides and unbinds the pairs, then binds as many as there are chosen
 * locations, just before the query that delivers the matching loc fields.
 */
#include "reports/forms/UrptEstoquePorLocal.h"

#include "core/Dialogos.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/UFormBase.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {
// Has to agree with the size of aQRL and aQRDBT, written as 7 in the header. The page width sets
// the limit too: the seventh column already ends at 275 mm.
constexpr int kMaxLocais = 7;
}

TrptEstoquePorLocal::TrptEstoquePorLocal(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), fConexao(conexao), fRelatorios(conexao) {
  setWindowTitle(QStringLiteral("Estoque por local"));
  EmbrulharErros = false;
  cbGrupoProduto = new QComboBox;
  cbGrupoProduto->setObjectName(QStringLiteral("cbGrupoProduto"));
  cbGrupoProduto->addItems(fRelatorios.ListaGrupos(false));
  AdicionarFiltro(QStringLiteral("Grupo de Produtos"), cbGrupoProduto);
  clbLocais = new TCheckLista(nullptr);
  clbLocais->setObjectName(QStringLiteral("clbLocais"));
  clbLocais->SetItens(fRelatorios.ListaLocais(QString(), true));
  // Checks at most the first seven. This happens before itemChanged is connected, so the limit
  // handler does not run during the setup.
  for (int i = 0; i < clbLocais->count() && i < kMaxLocais; ++i) clbLocais->SetMarcado(i, true);
  AdicionarFiltro(QStringLiteral("Locais"), clbLocais);
  edtProdutos = AdicionarPesquisa(QStringLiteral("Produtos"), QStringLiteral("edtProdutos"),
                                  QStringLiteral("btnProdutos"), btnProdutos);
  rgStatus = new TRadioGrupo(QStringLiteral("Situação"),
                             {QStringLiteral("[A] Ativo"), QStringLiteral("[I] Inativo"), QStringLiteral("Todos")}, 2,
                             nullptr);
  AdicionarFiltro(QString(), rgStatus);
  connect(clbLocais, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) { clbLocaisClickCheck(it); });
  connect(btnProdutos, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnProdutosClick(); }); });

  SetPaisagem();
  SetTitulo(QStringLiteral("Estoque por local"));
  TBanda& titulos = QuickRep.BandaTitulo().Filho(5);
  titulos.LinhaAbaixo = true;
  TBanda& det = QuickRep.Detalhe();
  det.Altura = 4.5;
  const auto direita = Qt::AlignRight | Qt::AlignVCenter;
  const QString mascara = QStringLiteral("0.00#,##");
  titulos.Texto(QString(), QRectF(0, 0, 80, 5), QStringLiteral("Produto"), true);
  det.Campo(QStringLiteral("produto"), QRectF(0, 0, 80, 4.5));
  titulos.Texto(QString(), QRectF(81, 0, 26, 5), QStringLiteral("TOTAL"), true).Alinhamento = direita;
  det.Campo(QStringLiteral("total"), QRectF(81, 0, 26, 4.5), mascara, direita);
  for (int n = 0; n < kMaxLocais; ++n) {
    // Columns are 24 mm apart and 23 wide, which leaves 1 mm between them: the first starts at
    // 108, the seventh at 108 + 6 * 24 = 252.
    const double x = 108 + n * 24;
    TElemento& t = titulos.Texto(QStringLiteral("qrlEstoque%1").arg(n + 1), QRectF(x, 0, 23, 5), QString(), true);
    t.Alinhamento = direita;
    t.Visivel = false;
    aQRL[size_t(n)] = &t;
    // Created without a field name, since the location is not known yet; BtnPrintClick assigns
    // loc1, loc2 and so on.
    TElemento& v = det.Campo(QString(), QRectF(x, 0, 23, 4.5), mascara, direita);
    v.Nome = QStringLiteral("qrdbtEstoque%1").arg(n + 1);
    v.Visivel = false;
    aQRDBT[size_t(n)] = &v;
  }
  FormCreate();
}

void TrptEstoquePorLocal::clbLocaisClickCheck(QListWidgetItem* item) {
  // The signal comes after the box has changed, so Marcados already counts the new one: with seven
  // checked, an eighth gives 8 > 7 and is taken back. Unchecking passes straight through.
  if (!item || item->checkState() != Qt::Checked || clbLocais->Marcados() <= kMaxLocais) return;
  // Without the blocker, the setCheckState below would emit itemChanged and enter this handler
  // again.
  const QSignalBlocker b(clbLocais);
  item->setCheckState(Qt::Unchecked);
  Mensagem(QStringLiteral("Só é possível selecionar ") + QString::number(kMaxLocais) +
               QStringLiteral(" locais diferentes."),
           windowTitle(), MB::OK | MB::ICONINFORMATION);
}

void TrptEstoquePorLocal::btnProdutosClick() {
  QVariantMap l;
  if (!EscolherProduto(this, fConexao, l)) return;
  edtProdutos->setText(ItemEscolhido(l, QStringLiteral("Id. Produto"), QStringLiteral("Nome")));
  cbGrupoProduto->setEnabled(false);
  rgStatus->setEnabled(false);
}

void TrptEstoquePorLocal::BtnPrintClick() {
  // The report object is reused between prints. After a print with five locations, one with two
  // would otherwise still show columns three to five.
  for (int n = 0; n < kMaxLocais; ++n) {
    aQRL[size_t(n)]->Visivel = false;
    aQRDBT[size_t(n)]->Visivel = false;
    aQRDBT[size_t(n)]->Campo.clear();
  }
  TFiltroEstoquePorLocal f;
  f.Locais = clbLocais->CodigosMarcados();
  f.Produto = CodigoDoTexto(edtProdutos->text());
  if (cbGrupoProduto->currentIndex() > 0) f.Grupo = CodigoDoTexto(cbGrupoProduto->currentText());
  f.Status = rgStatus->Codigo();
  // The line names either the product or the group and status, matching the controls that
  // btnProdutosClick leaves enabled.
  SetFiltro(f.Produto.isEmpty() ? QStringLiteral("Grupo: ") + cbGrupoProduto->currentText() +
                                      QStringLiteral("; Status: ") + rgStatus->Texto()
                                : QStringLiteral("Produto: ") + edtProdutos->text());
  ImprimirRelatorio([this, f] {
    // Titles, field numbers and query share this one vector, so position n gives title n and field
    // loc(n + 1). With LOJA_CENTRO and DEPOSITO chosen, they become loc1 and loc2 and the other
    // five columns stay hidden. Reading the list separately for the query could put a title over
    // another location's stock.
    const std::vector<TLocalRelatorio> locais = fRelatorios.LocaisDoRelatorio(f.Locais);
    for (size_t n = 0; n < locais.size() && n < size_t(kMaxLocais); ++n) {
      aQRL[n]->Texto = locais[n].Titulo;
      aQRL[n]->Visivel = true;
      aQRDBT[n]->Campo = QStringLiteral("loc") + QString::number(n + 1);
      aQRDBT[n]->Visivel = true;
    }
    return fRelatorios.EstoquePorLocal(f, locais);
  });
}
