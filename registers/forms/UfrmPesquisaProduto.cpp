/*
 * Runs a product search grid and simulates a sale of the selected row. Keys typed on the grid
 * build the search text, and a timer or Enter calls Pesquisar, which opens zqProdutos. Moving to
 * another row or leaving a field calls Calcular, which passes the field values to Simular, writes
 * the results back and keeps fB and fT for the next conversions between value and percentage. The
 * limit checks read the zqPlano that Calcular opened, so they do nothing before a first Calcular.
 * Execute fills the lists and settings, and a TConsulta record held by Dono carries text, sort
 * order and position to the next opening.
 */
#include "registers/forms/UfrmPesquisaProduto.h"

#include "registers/forms/UfrmVisualizarImagem.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UQueryModel.h"
#include "core/UString.h"
#include "core/UValidacao.h"
#include "core/uHelpers.h"
#include "registers/forms/UProdutosComum.h"
#include "sale/records/uCalculo.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QMdiArea>

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace {

Currency R(double v, int casas) { return Currency::FromDoubleHalfEven(TCalculo::Arredondamento(v, -casas)); }

// A text no product field holds: the blank list of an optimised search.
const QString kNada = QStringLiteral("%\x01\x02 nenhum produto \x02\x01%");

}  // namespace

// Counts separators by cutting the text after each one. For "30\60\90" the rest becomes "0\90",
// then "0", and the result is 3.
int GetQtdeParcelas(const QString& intervalo) {
  if (intervalo.isEmpty()) return 0;
  int n = 1;
  QString resto = intervalo;
  for (int p = resto.indexOf(QLatin1Char('\\')); p >= 0; p = resto.indexOf(QLatin1Char('\\'))) {
    ++n;
    // The skipped character is not examined, so two adjacent separators count once: "30\\60" gives
    // 2. Past the end of the text mid returns an empty string, which ends the loop.
    resto = resto.mid(p + 2);  // up to and including the character after the separator
  }
  return n;
}

// Example: price 100, quantity 2, entry 50, discount 10%, no surcharge, minimum entry 30%,
// interval "30\60". B is 200 and the entry 25% of it; D is 20 and T 180. The 25% is raised to 30%,
// so E is 54 and each of the 2 instalments is (180 - 54) / 2 = 63.
TSimulacao Simular(Currency preco, double qtde, Currency entradaDigitada, Currency pDesconto, Currency pAcrescimo,
                   const TPlanoSimulacao& plano, bool entradaMenor) {
  TSimulacao s;
  s.B = Currency::FromDoubleHalfEven(preco.ToDouble() * qtde);
  // Leaves with Vazia still true, which also keeps the division by B below from meeting a zero.
  if (s.B == Currency()) return s;
  s.Vazia = false;
  Currency pE = R(entradaDigitada.ToDouble() / s.B.ToDouble() * 100.0, 2);
  s.D = R(pDesconto.ToDouble() / 100.0 * s.B.ToDouble(), 2);
  s.A = R(pAcrescimo.ToDouble() / 100.0 * s.B.ToDouble(), 2);
  s.T = s.B - s.D + s.A;
  // Only an entry below the minimum is raised: a larger one typed is kept.
  if (!entradaMenor && pE < plano.EntradaMin) pE = plano.EntradaMin;
  s.E = Currency::FromDoubleHalfEven(pE.ToDouble() / 100.0 * s.T.ToDouble());
  s.Parcelas = GetQtdeParcelas(plano.Intervalo);
  // An empty interval gives no instalments; Parcela then stays at its default and nothing is
  // divided by zero.
  if (s.Parcelas > 0) s.Parcela = R((s.T - s.E).ToDouble() / s.Parcelas, 2);
  // Worked out again from the final E, so it shows the percentage after any raise. T can be zero,
  // for instance with a 100% discount, hence the test.
  s.PercE = s.T == Currency() ? Currency() : R(s.E.ToDouble() / s.T.ToDouble() * 100.0, 3);
  return s;
}

TfrmPesquisaProduto::TfrmPesquisaProduto(QSqlDatabase conexao, QWidget* parent) : TFormBase(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("frmPesquisaProduto"));
  setWindowTitle(QStringLiteral("Pesquisa de Produtos"));
  zqProdutos = new TQuery(this);
  zqProdutos->SetConnection(conexao);
  zqProdutos->ReadOnly = true;
  zqPlano = new TQuery(this);
  zqPlano->SetConnection(conexao);
  zqPlano->ReadOnly = true;
  // The model is a member and the query a child object, so on destruction the model goes first and
  // does not outlive the query it was built on.
  fModelo = std::make_unique<TQueryModel>(zqProdutos);

  auto* v = new QVBoxLayout(this);
  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setModel(fModelo.get());
  FormBase::LigarGrade(DBGrid1, fModelo.get());
  // The grid keeps the keyboard focus, and eventFilter turns its key presses into search text.
  DBGrid1->installEventFilter(this);
  v->addWidget(DBGrid1, 1);
  edtPesquisa = new QLineEdit(this);
  edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
  // Disabled because it only displays the text: eventFilter and Execute write it.
  edtPesquisa->setEnabled(false);
  v->addWidget(edtPesquisa);

  auto* painel = new QWidget(this);
  auto* g = new QGridLayout(painel);
  // Creates a right-aligned number box. The plan limits and the instalment results are made
  // read-only, since Calcular fills them.
  auto numero = [painel](const char* nome, bool somenteLeitura) {
    auto* e = new QLineEdit(painel);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    e->setMaximumWidth(110);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  lblProduto = new QLabel(painel);
  lblProduto->setObjectName(QStringLiteral("lblProduto"));
  cbTabelaPreco = new QComboBox(painel);
  cbTabelaPreco->setObjectName(QStringLiteral("cbTabelaPreco"));
  lblPreco = new QLabel(painel);
  lblPreco->setObjectName(QStringLiteral("lblPreco"));
  g->addWidget(new QLabel(QStringLiteral("Produto:"), painel), 0, 0);
  g->addWidget(lblProduto, 0, 1, 1, 3);
  g->addWidget(cbTabelaPreco, 0, 4, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Preço:"), painel), 0, 6);
  g->addWidget(lblPreco, 0, 7);
  cbVisualizarImagem = new QCheckBox(QStringLiteral("Visualizar Imagem"), painel);
  cbVisualizarImagem->setObjectName(QStringLiteral("cbVisualizarImagem"));
  imgProduto = new QLabel(painel);
  imgProduto->setObjectName(QStringLiteral("imgProduto"));
  imgProduto->setFixedSize(90, 120);
  imgProduto->setScaledContents(true);
  imgProduto->installEventFilter(this);  // a click opens the picture viewer
  g->addWidget(cbVisualizarImagem, 1, 8);
  g->addWidget(imgProduto, 2, 8, 4, 1);
  cbPlanoVendas = new QComboBox(painel);
  cbPlanoVendas->setObjectName(QStringLiteral("cbPlanoVendas"));
  g->addWidget(new QLabel(QStringLiteral("Pla. Vendas:"), painel), 1, 0);
  g->addWidget(cbPlanoVendas, 1, 1, 1, 3);
  edtQtde = numero("edtQtde", false);
  edtQtde->setText(QStringLiteral("1"));
  edtEntMin = numero("edtEntMin", true);
  edtEntVal = numero("edtEntVal", false);
  edtEntPer = numero("edtEntPer", false);
  edtDescMax = numero("edtDescMax", true);
  edtDescVal = numero("edtDescVal", false);
  edtDescPer = numero("edtDescPer", false);
  edtAcrMax = numero("edtAcrMax", true);
  edtAcrVal = numero("edtAcrVal", false);
  edtAcrPer = numero("edtAcrPer", false);
  edtQtdeParc = numero("edtQtdeParc", true);
  edtValParc = numero("edtValParc", true);
  // Puts the label in column c and its box in c + 1, so pairs in the same row must start at least
  // two columns apart.
  auto par = [&](int r, int c, const char* rotulo, QLineEdit* e) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), painel), r, c);
    g->addWidget(e, r, c + 1);
  };
  par(2, 0, "Qtde:", edtQtde);
  par(2, 2, "Ent. Min%:", edtEntMin);
  par(2, 4, "Ent. $:", edtEntVal);
  par(2, 6, "Ent. %:", edtEntPer);
  par(3, 2, "D. Máx.%:", edtDescMax);
  par(3, 4, "D. $:", edtDescVal);
  par(3, 6, "D. %:", edtDescPer);
  par(4, 2, "A. Máx.%:", edtAcrMax);
  par(4, 4, "A. $:", edtAcrVal);
  par(4, 6, "A. %:", edtAcrPer);
  par(5, 2, "Q. Parc:", edtQtdeParc);
  par(5, 4, "Val. Parc:", edtValParc);
  lblCustoTotal = new QLabel(QStringLiteral("Custo Total"), painel);
  lblCusto = new QLabel(painel);
  lblCusto->setObjectName(QStringLiteral("lblCusto"));
  lblValorTotal = new QLabel(painel);
  lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
  g->addWidget(lblCustoTotal, 6, 0);
  g->addWidget(lblCusto, 6, 1);
  g->addWidget(new QLabel(QStringLiteral("Valor Total:"), painel), 6, 4);
  g->addWidget(lblValorTotal, 6, 5, 1, 2);
  v->addWidget(painel);
  auto* rodape = new QHBoxLayout;
  cbArmazenarConsulta = new QCheckBox(QStringLiteral("Armazenar Consulta"), this);
  cbArmazenarConsulta->setObjectName(QStringLiteral("cbArmazenarConsulta"));
  btnSair = FormBase::NovoBotao(this, QStringLiteral("btnSair"), QStringLiteral("Sair"), QString());
  rodape->addWidget(cbArmazenarConsulta);
  rodape->addStretch(1);
  rodape->addWidget(btnSair);
  v->addLayout(rodape);

  Timer1 = new QTimer(this);
  // Each start() begins the 1.5 seconds again, so a run of key presses leads to one search after
  // the typing pauses, not one per key.
  Timer1->setSingleShot(true);
  Timer1->setInterval(1500);
  connect(Timer1, &QTimer::timeout, this, [this] {
    FormBase::Protegido([this] {
      fSQL = MontarSQL(idTabela);
      Pesquisar();
      Calcular();
    });
  });
  connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
  connect(cbPlanoVendas, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbPlanoVendasChange(); }); });
  connect(cbTabelaPreco, &QComboBox::currentIndexChanged, this, [this] { FormBase::Protegido([this] { cbTabelaPrecoChange(); }); });
  connect(cbArmazenarConsulta, &QCheckBox::clicked, this, [this] { FormBase::Protegido([this] { cbArmazenarConsultaClick(); }); });
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int c) { FormBase::Protegido([this, c] { DBGrid1TitleClick(c); }); });
  // clicked is emitted for the user's action and not by setChecked, so when Execute restores the
  // box the setting is not written back.
  connect(cbVisualizarImagem, &QCheckBox::clicked, this, [this](bool marcado) {
    FormBase::Protegido([this, marcado] {
      imgProduto->setCursor(marcado ? Qt::PointingHandCursor : Qt::ArrowCursor);
      MostrarImagem();
      SetConfig(QStringLiteral("infoGeral"), QStringLiteral("ImagemPesquisaProduto"), marcado, true, fConexao);
    });
  });
  // A new current row changes picture and price, so the values already typed are simulated again
  // for that product.
  connect(zqProdutos, &TQuery::Scrolled, this, [this] {
    FormBase::Protegido([this] {
      MostrarImagem();
      Calcular();
    });
  });
  // Binds a field's exit to a handler. editingFinished comes from the user leaving the field or
  // pressing Enter, not from setText, so the fields Calcular writes do not call these handlers
  // again.
  auto sair = [this](QLineEdit* e, void (TfrmPesquisaProduto::*h)()) {
    connect(e, &QLineEdit::editingFinished, this, [this, h] {
      try {
        (this->*h)();
      } catch (const std::exception&) {
        // Errors of the conversions are swallowed; the fields keep what they showed.
      }
    });
  };
  sair(edtDescVal, &TfrmPesquisaProduto::SairDescVal);
  sair(edtDescPer, &TfrmPesquisaProduto::SairDescPer);
  sair(edtAcrVal, &TfrmPesquisaProduto::SairAcrVal);
  sair(edtAcrPer, &TfrmPesquisaProduto::SairAcrPer);
  sair(edtEntVal, &TfrmPesquisaProduto::SairEntVal);
  sair(edtEntPer, &TfrmPesquisaProduto::SairEntPer);
  // The quantity has no percentage twin and no plan limit, so it goes straight to the calculation.
  sair(edtQtde, &TfrmPesquisaProduto::Calcular);
  // The number boxes take what is typed by the rule of typed numbers.
  EditEx::TornarNumerica(edtQtde, 3, 0, 999999999);
  for (QLineEdit* e : {edtDescVal, edtDescPer, edtAcrVal, edtAcrPer, edtEntVal, edtEntPer})
    EditEx::TornarNumerica(e, 2, 0, 999999999);
}

// Defined here and not in the header, where TQueryModel is only declared: unique_ptr needs the
// complete type to delete it.
TfrmPesquisaProduto::~TfrmPesquisaProduto() = default;

Currency TfrmPesquisaProduto::Moeda(const QLineEdit* e) const {
  // Read as typed: "1.000" is a thousand, "2,5" two and a half.
  return TStrHelper::ToCurrencyDef(e->text());
}

QObject* TfrmPesquisaProduto::Dono() const {
  // The stored searches live on the main window's area, so they outlast this window.
  if (MDIGlobal && MDIGlobal->FormPai()) return MDIGlobal->FormPai();
  // Without a main window the form itself holds the record, so the stored search ends with the
  // form. The cast is needed because the method is const.
  return const_cast<TfrmPesquisaProduto*>(this);
}

// Joins the owner's object name, the logged operator and the window title, here
// "Pesquisa_de_Produtos". The same text names the TConsulta object and its setting, so a change to
// any of the parts makes an earlier stored search unreachable.
QString TfrmPesquisaProduto::ChaveConsulta() const {
  QString legenda = windowTitle();
  legenda.replace(QLatin1Char(' '), QLatin1Char('_'));
  return Dono()->objectName() + QLatin1Char('_') + IdOperadorLogado +
         QLatin1Char('_') + RemoverAcentos(legenda);
}

void TfrmPesquisaProduto::Execute() {
  {
    // Filling the lists changes their current index. Without the blockers the change handlers
    // would search and calculate before the settings below are read.
    const QSignalBlocker b1(cbPlanoVendas), b2(cbTabelaPreco);
    cbPlanoVendas->clear();
    cbPlanoVendas->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT * FROM plano_vendas ORDER BY idPlanoVenda"),
                                                 QStringLiteral("idPlanoVenda"), QStringLiteral("nome"), QString(), false));
    cbPlanoVendas->setCurrentIndex(cbPlanoVendas->count() > 0 ? 0 : -1);
    cbTabelaPreco->clear();
    cbTabelaPreco->addItems(ListaCodigoDescricao(
        fConexao, QStringLiteral("SELECT idTabelaPreco, nome FROM tabela_precos WHERE status = 'A' ORDER BY idTabelaPreco"),
        QStringLiteral("idTabelaPreco"), QStringLiteral("nome"), QStringLiteral("Padrão"), false));
    const QString padrao =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("idPrecoPadraoVenda"), QString(), fConexao).toString();
    ProdutosComum::SelecionarCodigo(cbTabelaPreco, padrao, 0);
    // An empty or non-numeric setting becomes 0, the same value cbTabelaPrecoChange uses for the
    // first entry.
    idTabela = padrao.toInt();
  }
  fSQL = MontarSQL(idTabela);
  cbVisualizarImagem->setChecked(
      GetConfig(QStringLiteral("infoGeral"), QStringLiteral("ImagemPesquisaProduto"), false, fConexao).toBool());
  const bool custo = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("MostrarPrecoCusto"), 1, fConexao).toInt() == 0;
  lblCustoTotal->setVisible(custo);
  lblCusto->setVisible(custo);
  // Must be known before Pesquisar, which uses it to decide whether an empty search lists
  // everything or nothing.
  bEmBranco = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("OtimizarListaProdutos"), false, fConexao).toBool();
  // The stored search of this user.
  QObject* dono = Dono();
  auto* consulta = dono->findChild<TConsulta*>(ChaveConsulta(), Qt::FindDirectChildrenOnly);
  if (!consulta) {
    // The record belongs to Dono and is created once per key. The setting is consulted and the
    // text restored only when the record already existed.
    consulta = new TConsulta(dono);
    consulta->setObjectName(ChaveConsulta());
  } else if (GetConfig(QStringLiteral("Concultas"), ChaveConsulta(), false, fConexao).toBool()) {
    cbArmazenarConsulta->setChecked(true);
    edtPesquisa->setText(consulta->Texto);
  }
  // Uses the text restored above. Sorting and locating act on the rows it opens, so they have to
  // follow it.
  Pesquisar();
  if (cbArmazenarConsulta->isChecked() && !consulta->Campo.isEmpty()) {
    zqProdutos->SetSortedFields(consulta->Campo);
    zqProdutos->SetSortType(consulta->Ordem);
  }
  if (cbArmazenarConsulta->isChecked() && consulta->Posicao.isValid())
    zqProdutos->Locate(QStringLiteral("idProduto"), consulta->Posicao);
  // The blocked signals did not run this handler, so it is called here to reset the fields and
  // make the first full calculation.
  cbPlanoVendasChange();
}

// Builds the search statement for one price table. The column aliases are a contract: Pesquisar,
// Calcular and MostrarImagem look up "idProduto", "Produto", "Preço" and "Custo" by these names.
QStringList TfrmPesquisaProduto::MontarSQL(int tabela) const {
  QStringList campos;
  // Every column is compared with the same named parameter, so one match anywhere is enough. A
  // product without group, brand or stock row has NULL in those columns, but can still match
  // through its own.
  for (const char* c : {"p.idProduto", "g.tipo", "p.codBarras", "p.nome", "p.un", "p.valVenda", "pe.estoque",
                        "m.descricao", "p.localizacao", "p.referencia", "p.descricao", "g.descricao"})
    campos << QString::fromLatin1(c) + QStringLiteral(" LIKE :pesquisa");
  // The price comes from the chosen table when it has a row for the product, otherwise from the
  // product itself: with valVenda 10 and a table row of 9, that table shows 9 and the others
  // without a row show 10. GROUP BY keeps one line per product even when the stock join finds
  // several.
  return {QStringLiteral("SELECT p.idProduto, p.idProduto AS \"Id. Produto\","),
          QStringLiteral("  CONCAT(p.idProduto, ' - ', p.nome) AS Produto, g.descricao AS grupo, g.tipo,"),
          QStringLiteral("  p.codBarras AS \"Cod. Barras\", p.nome AS Nome, p.un AS \"Unid.\","),
          QStringLiteral("  COALESCE((SELECT pr.valVenda FROM precos AS pr WHERE pr.idProduto = p.idProduto AND "
                         "pr.idTabelaPreco = %1 LIMIT 1), p.valVenda) AS \"Preço\",")
              .arg(tabela),
          QStringLiteral("  p.valAquisicao AS Custo, pe.estoque, m.descricao AS \"Marca\", p.localizacao AS \"Localização\","),
          QStringLiteral("  p.referencia AS \"Referência\", p.descricao AS \"Descrição\""),
          QStringLiteral("FROM produtos AS p"),
          QStringLiteral("  LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto)"),
          QStringLiteral("  LEFT JOIN marcas AS m ON (m.idMarca = p.idMarca)"),
          QStringLiteral("  LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto)"),
          QStringLiteral("WHERE p.status = 'A' AND (") + campos.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
          QStringLiteral("GROUP BY p.idProduto"), QStringLiteral("ORDER BY p.nome")};
}

// Turns the text into a LIKE pattern, with spaces as wildcards: "CABO USB" becomes "%CABO%USB%"
// and finds those words in that order. In the optimised mode fewer than two characters give the
// blank list; otherwise an empty text matches everything.
void TfrmPesquisaProduto::Pesquisar() {
  // Remembers the text last searched, so that Enter in eventFilter can tell whether a new search
  // is due.
  sFiltro = edtPesquisa->text();
  QString padrao;
  if ((bEmBranco && sFiltro.length() > 1) || (!bEmBranco && !sFiltro.isEmpty()))
    padrao = QLatin1Char('%') + QString(sFiltro).replace(QLatin1Char(' '), QLatin1Char('%')) + QLatin1Char('%');
  else if (bEmBranco)
    padrao = kNada;
  else
    padrao = QStringLiteral("%%");
  if (fSQL.isEmpty()) fSQL = MontarSQL(idTabela);
  zqProdutos->SetSQL(fSQL);
  zqProdutos->ParamByName(QStringLiteral("pesquisa")).SetAsString(padrao);
  zqProdutos->Open();
  // Hidden columns stay in the result because Calcular and MostrarImagem read them; only the grid
  // leaves them out.
  for (const char* oculto : {"idProduto", "Produto", "Custo"})
    if (TField* f = zqProdutos->FindField(QString::fromLatin1(oculto))) f->Visible = false;
  if (TField* f = zqProdutos->FindField(QStringLiteral("Preço"))) f->DisplayFormat = QStringLiteral("0.000");
  if (auto* c = Dono()->findChild<TConsulta*>(ChaveConsulta(), Qt::FindDirectChildrenOnly))
    c->Texto = sFiltro;
}

// Reads quantity, entry value and the two percentages, and writes the other fields from the
// result. The discount and surcharge values are output here, so an exit handler must first convert
// a typed value into its percentage.
void TfrmPesquisaProduto::Calcular() {
  try {
    zqPlano->SetSQL(QStringLiteral("SELECT * FROM plano_vendas WHERE idPlanoVenda = :plano"));
    // The plan is read again on each call, and before the product check, so the limit checks find
    // it open even when the product list is empty.
    zqPlano->ParamByName(QStringLiteral("plano")).SetValue(CodigoEntreColchetes(cbPlanoVendas->currentText()));
    try {
      zqPlano->Open();
    } catch (const std::exception&) {
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, including the early returns and an
    // exception.
    struct Cursor {
      ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    if (!zqProdutos->Active() || zqProdutos->IsEmpty()) return;
    const Currency preco = zqProdutos->FieldByName(QStringLiteral("Preço")).AsCurrency();
    lblProduto->setText(zqProdutos->FieldByName(QStringLiteral("Produto")).AsString().toUpper());
    lblPreco->setText(preco.ToString(2));
    // With no plan row it keeps its defaults: no minimum entry and no interval, therefore no
    // instalments.
    TPlanoSimulacao plano;
    if (zqPlano->Active() && !zqPlano->IsEmpty()) {
      plano.EntradaMin = zqPlano->FieldByName(QStringLiteral("EntradaMin")).AsCurrency();
      plano.DescontoMax = zqPlano->FieldByName(QStringLiteral("descontoMax")).AsCurrency();
      plano.AcrescimoMax = zqPlano->FieldByName(QStringLiteral("acrescimoMax")).AsCurrency();
      plano.Intervalo = zqPlano->FieldByName(QStringLiteral("intervalo")).AsString();
    }
    const TSimulacao s = Simular(preco, Moeda(edtQtde).ToDouble(), Moeda(edtEntVal), Moeda(edtDescPer), Moeda(edtAcrPer),
                                 plano, EntradaMenor);
    // A zero gross value leaves the earlier results on screen, and fB and fT as they were.
    if (s.Vazia) return;
    edtQtdeParc->setText(QString::number(s.Parcelas));
    edtValParc->setText(s.Parcelas > 0 ? s.Parcela.ToString(2) : QStringLiteral("0"));
    edtEntMin->setText(plano.EntradaMin.ToString(2));
    edtAcrMax->setText(plano.AcrescimoMax.ToString(2));
    edtDescMax->setText(plano.DescontoMax.ToString(2));
    lblCusto->setText(QStringLiteral("R$ ") + zqProdutos->FieldByName(QStringLiteral("Custo")).AsCurrency().ToString(2));
    // Shows the entry actually used, which may have been raised to the plan's minimum.
    edtEntVal->setText(s.E.ToString(2));
    edtEntPer->setText(s.PercE.ToString(2));
    edtDescVal->setText(s.D.ToString(2));
    edtAcrVal->setText(s.A.ToString(2));
    lblValorTotal->setText(QStringLiteral("R$ ") + s.T.ToString(2));
    // Kept as the bases for the next conversions: fB for discount and surcharge, fT for the entry.
    fB = s.B;
    fT = s.T;
  } catch (const std::exception&) {
    // The simulation ends silently; the fields keep what they showed.
  }
}

namespace {
// value / base x 100, or percentage / 100 x base, to 3 decimals in general notation.
QString Converter(Currency v, Currency base, bool paraPercentual) {
  // Before the first simulation the base is zero. Only the percentage direction divides by it, so
  // only that one needs the test.
  if (paraPercentual && base == Currency()) return QStringLiteral("0");
  const double r = paraPercentual ? v.ToDouble() / base.ToDouble() * 100.0 : v.ToDouble() / 100.0 * base.ToDouble();
  // Removes trailing zeros, and the comma when nothing follows it: "12,500" becomes "12,5" and
  // "10,000" becomes "10".
  return R(r, 3).ToString(3).remove(QRegularExpression(QStringLiteral(",?0+$")));
}
}  // namespace

// The order matters: the percentage is derived first because Descontos checks it and Calcular
// reads it. With fB at 200, a typed 30 becomes 15%.
void TfrmPesquisaProduto::SairDescVal() {
  edtDescPer->setText(Converter(Moeda(edtDescVal), fB, true));
  Descontos();
  Calcular();
}
// Descontos may replace the percentage, and Calcular then writes the value again from whichever
// percentage remains.
void TfrmPesquisaProduto::SairDescPer() {
  edtDescVal->setText(Converter(Moeda(edtDescPer), fB, false));
  Descontos();
  Calcular();
}
void TfrmPesquisaProduto::SairAcrVal() {
  edtAcrPer->setText(Converter(Moeda(edtAcrVal), fB, true));
  Acrescimos();
  Calcular();
}
void TfrmPesquisaProduto::SairAcrPer() {
  edtAcrVal->setText(Converter(Moeda(edtAcrPer), fB, false));
  Acrescimos();
  Calcular();
}
// The entry is converted against fT, the total after discount and surcharge, unlike the other two
// pairs, which use fB.
void TfrmPesquisaProduto::SairEntVal() {
  edtEntPer->setText(Converter(Moeda(edtEntVal), fT, true));
  Entradas();
  Calcular();
}
// The value must be filled before Entradas, which checks edtEntVal and not the percentage;
// Calcular reads the value too.
void TfrmPesquisaProduto::SairEntPer() {
  edtEntVal->setText(Converter(Moeda(edtEntPer), fT, false));
  Entradas();
  Calcular();
}

namespace {
// Asks for the password and returns whether it was granted. motivo receives the dialog's message,
// which the callers show on a refusal.
bool Liberar(QSqlDatabase conexao, const QString& titulo, const QString& texto, QString& motivo) {
  TSenha senha(conexao);
  senha.SetTitulo(titulo);
  senha.SetTexto(texto);
  const TReturnBoolean r = senha.ParaDesconto(false);
  motivo = r.Mensage;
  return r.Value;
}
}  // namespace

// DescontoMenor means a discount above the maximum has been authorised. Once true it skips the
// check until the plan changes, so the password is not asked again for each edit. With a maximum
// of 10, 10% passes and 12% asks.
void TfrmPesquisaProduto::Descontos() {
  if (DescontoMenor || !zqPlano->Active() || zqPlano->IsEmpty()) return;
  const Currency maximo = zqPlano->FieldByName(QStringLiteral("descontoMax")).AsCurrency();
  if (Moeda(edtDescPer) <= maximo) return;
  QString motivo;
  DescontoMenor = Liberar(fConexao, windowTitle(),
                          QStringLiteral("O desconto máximo é de ") + maximo.ToString(2) + QStringLiteral("%.") +
                              QStringLiteral(" Desbloquear Desconto?"),
                          motivo);
  if (!DescontoMenor) {
    Mensagem(motivo, windowTitle(), MB::OK | MB::ICONERROR);
    // After a refusal the percentage falls back to the maximum, and Calcular brings the discount
    // value and the total into line with it.
    edtDescPer->setText(maximo.ToString(2));
    Calcular();
  }
}

// The surcharge counterpart of Descontos, with its own flag: an authorised discount does not
// release a surcharge.
void TfrmPesquisaProduto::Acrescimos() {
  if (AcrescimoMaior || !zqPlano->Active() || zqPlano->IsEmpty()) return;
  const Currency maximo = zqPlano->FieldByName(QStringLiteral("acrescimoMax")).AsCurrency();
  if (Moeda(edtAcrPer) <= maximo) return;
  QString motivo;
  AcrescimoMaior = Liberar(fConexao, windowTitle(),
                           QStringLiteral("O acréscimo máximo é de ") + maximo.ToString(2) + QStringLiteral("%.") +
                               QStringLiteral(" Desbloquear Acréscimo?"),
                           motivo);
  if (!AcrescimoMaior) {
    Mensagem(motivo, windowTitle(), MB::OK | MB::ICONERROR);
    edtAcrPer->setText(maximo.ToString(2));
    Calcular();
  }
}

void TfrmPesquisaProduto::Entradas() {
  // Besides the authorisation and the missing plan, a zero total is left out because the
  // percentage below divides by it.
  if (EntradaMenor || !zqPlano->Active() || zqPlano->IsEmpty() || fT == Currency()) return;
  const Currency minimo = zqPlano->FieldByName(QStringLiteral("EntradaMin")).AsCurrency();
  const Currency percentual = R(Moeda(edtEntVal).ToDouble() / fT.ToDouble() * 100.0, 2);
  // Adds a fixed margin before comparing, so a percentage short of the minimum by no more than
  // that margin is accepted.
  if (percentual + Currency::FromRaw(100) >= minimo) return;
  QString motivo;
  EntradaMenor = Liberar(fConexao, windowTitle(),
                         QStringLiteral("A Entrada Mínima é de ") + minimo.ToString(2) + QStringLiteral("%.") +
                             QStringLiteral(" Desbloquear Entrada?"),
                         motivo);
  if (!EntradaMenor) {
    Mensagem(motivo, windowTitle(), MB::OK | MB::ICONERROR);
    // On a refusal the minimum is written as a value: with a total of 180 and a minimum of 30%,
    // that is 54.
    edtEntVal->setText(Currency::FromDoubleHalfEven(fT.ToDouble() * minimo.ToDouble() / 100.0).ToString(2));
    Calcular();
  }
}

// Authorisations hold for one plan, so they are cleared before Calcular, which passes EntradaMenor
// to Simular. The typed entry is not reset, but is raised if it falls below the new plan's
// minimum.
void TfrmPesquisaProduto::cbPlanoVendasChange() {
  edtQtde->setText(QStringLiteral("1"));
  for (QLineEdit* e : {edtDescVal, edtDescPer, edtAcrVal, edtAcrPer}) e->setText(QStringLiteral("0"));
  EntradaMenor = DescontoMenor = AcrescimoMaior = false;
  Calcular();
}

void TfrmPesquisaProduto::cbTabelaPrecoChange() {
  // The first entry, or no selection, gives table 0; any other entry carries its code in the text.
  idTabela = cbTabelaPreco->currentIndex() <= 0 ? 0 : CodigoEntreColchetes(cbTabelaPreco->currentText()).toInt();
  fSQL = MontarSQL(idTabela);
  Pesquisar();
  Calcular();
}

// Saves just the choice. Text, sort order and position are recorded whether or not the box is
// checked; Execute uses the box to decide if they are restored.
void TfrmPesquisaProduto::cbArmazenarConsultaClick() {
  SetConfig(QStringLiteral("Concultas"), ChaveConsulta(), cbArmazenarConsulta->isChecked(), true, fConexao);
}

void TfrmPesquisaProduto::MostrarImagem() {
  // Cleared first, so a product without a readable picture does not keep showing the previous one.
  imgProduto->clear();
  if (!cbVisualizarImagem->isChecked() || !zqProdutos->Active() || zqProdutos->IsEmpty()) return;
  const QByteArray dados =
      CarregarImagemProduto(zqProdutos->FieldByName(QStringLiteral("idProduto")).AsString(), false, fConexao);
  QPixmap p;
  if (!dados.isEmpty() && p.loadFromData(dados)) imgProduto->setPixmap(p);
}

void TfrmPesquisaProduto::DBGrid1TitleClick(int coluna) {
  try {
    if (!DBGrid1->hasFocus()) return;
    const TField* f = fModelo->FieldOfColumn(coluna);
    // A column with no field behind it has nothing to sort by.
    if (!f) return;
    const QString campo = FormBase::AlternarOrdem(*zqProdutos, f->FieldName);
    if (auto* c = Dono()->findChild<TConsulta*>(ChaveConsulta(), Qt::FindDirectChildrenOnly)) {
      c->Campo = campo;
      // Read after AlternarOrdem has switched the direction, so the record holds the order now in
      // use.
      c->Ordem = zqProdutos->SortType();
    }
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TlstAuxiliar.DBGrid1TitleClick"), e));
  }
}

void TfrmPesquisaProduto::imgProdutoClick() {
  if (!cbVisualizarImagem->isChecked()) return;
  const QPixmap imagem = imgProduto->pixmap();
  // Nothing opens when the current product has no picture loaded.
  if (imagem.isNull()) return;
  TfrmVisualizarImagem visualizar(imagem.copy(), this);
  visualizar.exec();
}

// Returning true consumes an event and false lets the grid handle it. Typed characters and
// Backspace edit the search text and restart the timer, while keys that give no printable text,
// such as up and down, still move through the rows.
bool TfrmPesquisaProduto::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == imgProduto && ev->type() == QEvent::MouseButtonRelease) {
    FormBase::Protegido([this] { imgProdutoClick(); });
    return true;
  }
  if (ev->type() != QEvent::KeyPress) return TFormBase::eventFilter(obj, ev);
  auto* k = static_cast<QKeyEvent*>(ev);
  if (obj == DBGrid1) {
    const int tecla = k->key();
    // Swallowed, so Tab does not move the focus out of the grid.
    if (tecla == Qt::Key_Tab) return true;
    if (tecla == Qt::Key_Left || tecla == Qt::Key_Right) return false;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      // Searches at once when the text differs from the last search. The timer is stopped first so
      // that the same search does not run again moments later.
      if (edtPesquisa->text() != sFiltro) {
        Timer1->stop();
        FormBase::Protegido([this] { Pesquisar(); Calcular(); });
      }
      return true;
    }
    if (tecla == Qt::Key_Escape) {
      close();
      return true;
    }
    if (tecla == Qt::Key_Backspace) {
      edtPesquisa->setText(edtPesquisa->text().left(edtPesquisa->text().length() - 1));
      Timer1->start();
      return true;
    }
    const QString t = k->text();
    // Control characters are kept out of the search text; a space is printable and becomes a
    // wildcard in Pesquisar.
    if (!t.isEmpty() && t.at(0).isPrint()) {
      edtPesquisa->setText(edtPesquisa->text() + t.toUpper());
      Timer1->start();
      return true;
    }
    return false;
  }
  return TFormBase::eventFilter(obj, ev);
}

// Stores the current product's id for Execute to locate at the next opening, while the query can
// still be read. With an empty list the position stored earlier is kept.
void TfrmPesquisaProduto::closeEvent(QCloseEvent* e) {
  if (auto* c = Dono()->findChild<TConsulta*>(ChaveConsulta(), Qt::FindDirectChildrenOnly);
      c && zqProdutos->Active() && !zqProdutos->IsEmpty())
    c->Posicao = zqProdutos->FieldByName(QStringLiteral("idProduto")).Value();
  TFormBase::closeEvent(e);
  if (MDIGlobal) MDIGlobal->ApagaForm(this);
}
