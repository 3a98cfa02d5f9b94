/*
 * Builds a filter form and the layout of a sales listing, then fills the listing from the database
 * when the user prints. The constructor creates the filters and calls MontarRelatorio once, which
 * sets up bands whose AntesDeImprimir callbacks read the form's members at print time.
 * BtnPrintClick turns the filters into a TFiltroVendasPeriodo and gives ImprimirRelatorio a
 * closure that loads the rows and passes them to UsarDados. UsarDados has to run before the bands
 * print, since it fills the items, the sums per sale and the sale rows they read. The detail band
 * leaves its row number in fLinhaVenda for the block printed under the items.
 */
#include "reports/forms/UrptVendasPeriodo.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/UValidacao.h"
#include "core/uHelpers.h"
#include "reports/URelatorioBase.h"
#include "shell/forms/UFormBase.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

namespace {
const QString kMascaraMoedaVenda = QStringLiteral("R$ #,##0.00");
// Unit prices keep three decimals, where the totals and discounts keep two.
const QString kMascaraUnitVenda = QStringLiteral("R$ #,###0.000");
const QColor kCinza(0xEE, 0xEE, 0xEE);

QString MoedaPeriodo(Currency v) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffCurrency, 2); }
// The amount as printed, and as a figure for the spreadsheets.
void MoedaNoElemento(TElemento& e, Currency v) {
  e.Texto = MoedaPeriodo(v);
  e.Dado = v.ToDouble();
  e.Mascara = QStringLiteral("R$ #,##0.00");
}

// The names of the cost and profit labels and values that only "Markup" shows.
const char* const kMarkup[] = {"qrlCustoEmp",  "qrvCustoEmp",  "qrlCustoTotal",  "qrvCustoTotal",
                               "qrlLucroReal", "qrvLucroReal", "qrlSCustoEmp",   "qrvSCustoEmp",
                               "qrlSCustoTotal", "qrvSCustoTotal", "qrlSLucroReal", "qrvSLucroReal"};
}  // namespace

TrptVendasPeriodo::TrptVendasPeriodo(QSqlDatabase conexao, QWidget* parent) : TrptFiltrado(parent), fConexao(conexao) {
  setObjectName(QStringLiteral("rptVendasPeriodo"));
  setWindowTitle(QStringLiteral("Vendas no Período"));
  edtPessoas = AdicionarPesquisa(QStringLiteral("Vendedor:"), QStringLiteral("edtPessoas"), QStringLiteral("btnVendedor"),
                                 btnVendedor);
  edtPessoas->setEnabled(false);
  connect(btnVendedor, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnVendedorClick(); }); });
  edtCliente = AdicionarPesquisa(QStringLiteral("Cliente:"), QStringLiteral("edtCliente"), QStringLiteral("btnCliente"),
                                 btnCliente);
  edtCliente->setEnabled(false);
  connect(btnCliente, &QPushButton::clicked, this, [this] { FormBase::Protegido([this] { btnClienteClick(); }); });
  cbClassificacao = new QComboBox(PanelForm);
  cbClassificacao->setObjectName(QStringLiteral("cbClassificacao"));
  cbPlanoVenda = new QComboBox(PanelForm);
  cbPlanoVenda->setObjectName(QStringLiteral("cbPlanoVenda"));
  FormBase::Protegido([this] {
    cbClassificacao->addItems(ListaCodigoDescricao(
        fConexao, QStringLiteral("SELECT idClassificacao, descricao FROM classificacao"), QStringLiteral("idClassificacao"),
        QStringLiteral("descricao"), QStringLiteral("Todos"), false));
    QStringList planos = ListaCodigoDescricao(fConexao, QStringLiteral("SELECT idPlanoVenda, nome FROM plano_vendas"),
                                              QStringLiteral("idPlanoVenda"), QStringLiteral("nome"),
                                              QStringLiteral("Todos"), false);
    planos.insert(1, QStringLiteral("- Todos a Vista"));
    planos.insert(2, QStringLiteral("- Todos a Prazo"));
    cbPlanoVenda->addItems(planos);
  });
  cbClassificacao->setCurrentIndex(0);
  cbPlanoVenda->setCurrentIndex(0);
  AdicionarFiltro(QStringLiteral("Classificação"), cbClassificacao);
  AdicionarFiltro(QStringLiteral("Plano de Venda"), cbPlanoVenda);
  Periodo = CriarPeriodo(PanelForm);
  AdicionarFiltro(QStringLiteral("Período de"), Periodo.Painel);
  auto* opcoes = new QWidget(PanelForm);
  auto* lo = new QHBoxLayout(opcoes);
  lo->setContentsMargins(0, 0, 0, 0);
  cbDetalhamento = new QCheckBox(QStringLiteral("Detalhamento"), opcoes);
  cbDetalhamento->setObjectName(QStringLiteral("cbDetalhamento"));
  cbMarkup = new QCheckBox(QStringLiteral("Markup"), opcoes);
  cbMarkup->setObjectName(QStringLiteral("cbMarkup"));
  lo->addWidget(cbDetalhamento);
  lo->addWidget(cbMarkup);
  AdicionarFiltro(QString(), opcoes);
  // clicked answers the user and not setChecked, so when cbMarkupClick takes the mark back this
  // handler does not run again. Removing the mark asks for no password.
  connect(cbMarkup, &QCheckBox::clicked, this, [this](bool marcado) {
    if (marcado) FormBase::Protegido([this] { cbMarkupClick(); });
  });
  MontarRelatorio();
  FormCreate();
  // VendedorDoOperador decides by whether btnVendedor is enabled, so the rights are applied before
  // it. In the other order it would find the button still enabled and link no seller.
  FormBase::AplicarDireitos(this);
  FormBase::Protegido([this] { VendedorDoOperador(); });
}

// Runs once per form. The callbacks find their elements by name at print time, so a name changed
// here must change in the callbacks and in kMarkup too.
void TrptVendasPeriodo::MontarRelatorio() {
  SetPaisagem();
  SetTitulo(QStringLiteral("Vendas no Período"));
  // Page 1 only: the seller and the column heads.
  TBanda& b1 = QuickRep.BandaPrimeiraPagina();
  b1.Nome = QStringLiteral("QRBand1");
  b1.Altura = 11;
  b1.Texto(QString(), QRectF(0, 0, 20, 5), QStringLiteral("Vendedor:"), true);
  b1.Texto(QStringLiteral("qrlVendedor"), QRectF(21, 0, 120, 5), QStringLiteral("Todos"), true);
  // The seller's name comes from the first row, as a chosen seller filters the whole list. The
  // count is tested first so that row 0 is not read from an empty set.
  b1.AntesDeImprimir = [this](TBanda& b) {
    if (TElemento* e = b.Elemento(QStringLiteral("qrlVendedor")))
      e->DefinirTexto(edtPessoas->text() == u"Todos" || QuickRep.Dados.Count() == 0
                          ? QStringLiteral("Todos")
                          : QuickRep.Dados.Valor(0, QStringLiteral("Vendedor")).toString());
  };
  struct Coluna {
    const char* titulo;
    const char* campo;
    double x, w;
    const QString* mascara;
  };
  // The columns span 277 units: the last one starts at 242 and is 35 wide. A mask marks a column
  // as a figure, and nullptr as plain text.
  const Coluna colunas[] = {{"Venda", "idVenda", 0, 15, nullptr},         {"Dt. Venda", "dtVenda", 16, 22, nullptr},
                            {"Cliente", "QRNome", 39, 90, nullptr},       {"Tel", "tel", 130, 28, nullptr},
                            {"Cel", "cel", 159, 28, nullptr},             {"Desconto %", "pDesconto", 188, 20, &kMascaraNumero},
                            {"Desconto $", "vDesconto", 209, 32, &kMascaraMoedaVenda},
                            {"Valor Total", "vTotal", 242, 35, &kMascaraMoedaVenda}};
  TBanda& d = QuickRep.Detalhe();
  d.Altura = 4.5;
  for (const Coluna& c : colunas) {
    // The mask also decides the alignment: figures go right and texts left, the head with its
    // column.
    const Qt::Alignment al = c.mascara ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    b1.Texto(QString(), QRectF(c.x, 6, c.w, 5), QString::fromUtf8(c.titulo), true).Alinhamento = al;
    // QRNome is not a column of the data. It starts as an empty text, which the band's callback
    // fills from the customer's id and name, as in "50 - ANA".
    if (QLatin1String(c.campo) == QLatin1String("QRNome"))
      d.Texto(QStringLiteral("QRNome"), QRectF(c.x, 0, c.w, 4.5), QString());
    else
      d.Campo(QString::fromLatin1(c.campo), QRectF(c.x, 0, c.w, 4.5), c.mascara ? *c.mascara : QString(), al);
  }
  b1.LinhaAbaixo = true;
  d.AntesDeImprimir = [this](TBanda& b) {
    // The block under the items belongs to this sale but prints later, so the row is kept here for
    // its callback to read.
    fLinhaVenda = QuickRep.LinhaAtual();
    if (TElemento* e = b.Elemento(QStringLiteral("QRNome")))
      e->DefinirTexto(QuickRep.Valor(QStringLiteral("idCliente")).toString() + QStringLiteral(" - ") +
                      QuickRep.Valor(QStringLiteral("Cliente")).toString());
    // The flag flips at each sale line: on a new form the first line is white and the second grey.
    // The items have a flag of their own, so their shading does not disturb this one.
    b.Cor = gZebrado ? kCinza : QColor(Qt::white);
    gZebrado = !gZebrado;
  };

  // The items and the per-sale block.
  fItens = &d.AdicionarSubDetalhe(4.5, QStringLiteral("idVenda"), QStringLiteral("idVenda"));
  fItens->Nome = QStringLiteral("QRProdutos");
  TBanda& cab = fItens->Cabecalho;
  cab.Nome = QStringLiteral("ChildCabProduto");
  cab.Altura = 5;
  // One table gives both the heads, put in cab, and the fields, put in the item band, which keeps
  // the two aligned.
  URelatorioBase::AdicionarColunas(
      cab, *fItens,
      {{QString(), QStringLiteral("Item"), QStringLiteral("idItem"), 5, 12},
       {QString(), QStringLiteral("Produto"), QStringLiteral("nome"), 18, 120},
       {QString(), QStringLiteral("UN"), QStringLiteral("un"), 139, 12},
       {QString(), QStringLiteral("Qtde"), QStringLiteral("qtde"), 152, 22, kMascaraNumero},
       {QString(), QStringLiteral("Val. Unit"), QStringLiteral("valUn"), 175, 30, kMascaraUnitVenda},
       {QString(), QStringLiteral("Desconto"), QStringLiteral("vDesconto"), 206, 30, kMascaraMoedaVenda},
       {QString(), QStringLiteral("Sub. Total"), QStringLiteral("vTotal"), 237, 40, kMascaraMoedaVenda}});
  fItens->AntesDeImprimir = [this](TBanda& b) {
    b.Cor = gZebradoItens ? kCinza : QColor(Qt::white);
    gZebradoItens = !gZebradoItens;
  };
  TBanda& bloco = fItens->Rodape;
  bloco.Nome = QStringLiteral("ChildParcelas");
  bloco.Altura = 13;  // two lines and the spacer
  bloco.LinhaAcima = true;
  // Each pair is a label and the name of its value element. The names must start with "qrv",
  // because the label's name is made by swapping those three letters for "qrl".
  const std::array<std::array<std::pair<const char*, const char*>, 5>, 2> linhas = {{
      {{{"P. Vendas", "qrvPlano"}, {"Custo Emp", "qrvCustoEmp"}, {"Comissão", "qrvComissao"},
        {"Desc. p/ Itens", "qrvDescItens"}, {"Entrada", "qrvEntrada"}}},
      {{{"Vendedor", "qrvVendedorVenda"}, {"Custo Total", "qrvCustoTotal"}, {"Lucro Real", "qrvLucroReal"},
        {"Parcelamento", "qrvParcelamento"}, {"Valor Total", "qrvValorTotal"}}},
  }};
  for (size_t l = 0; l < linhas.size(); ++l)
    for (size_t c = 0; c < linhas[l].size(); ++c) {
      // Five cells of 55 units: the label takes 24, the value starts at 25 and is 29 wide. The
      // fifth cell starts at 220 and its value ends at 274, inside the 277 of the page.
      const double x = 55.0 * double(c), y = 1 + 5.0 * double(l);
      const QString valor = QString::fromLatin1(linhas[l][c].second);
      // "qrvCustoEmp" gives the label "qrlCustoEmp", the pair of names kMarkup uses to show or
      // hide both together.
      TElemento& r = bloco.Texto(QStringLiteral("qrl") + valor.mid(3), QRectF(x, y, 24, 5),
                                 QString::fromUtf8(linhas[l][c].first), true);
      r.Fonte.setPointSize(8);
      // The two parts share the space of one ordinary value: 12 units from x + 25 and 16.5 from x
      // + 37.5, ending at x + 54 like the others.
      if (valor == u"qrvComissao") {
        // The percent and the amount, each figure a text of its own.
        bloco.Texto(valor, QRectF(x + 25, y, 12, 5), QString()).Fonte.setPointSize(8);
        bloco.Texto(QStringLiteral("qrvComissaoValor"), QRectF(x + 37.5, y, 16.5, 5), QString()).Fonte.setPointSize(8);
        continue;
      }
      bloco.Texto(valor, QRectF(x + 25, y, 29, 5), QString()).Fonte.setPointSize(8);
    }
  bloco.AntesDeImprimir = [this](TBanda& b) {
    const TDadosRelatorio& v = QuickRep.Dados;
    const auto campo = [&](const char* c) { return v.Valor(fLinhaVenda, QString::fromLatin1(c)); };
    // operator[] gives empty sums for a sale that has no entry, so a sale without items still
    // prints its block, with figures such as R$ 0,00.
    const AnalisesVendas::TSomasVendaPeriodo s = fSomas[campo("idVenda").toLongLong()];
    // A figure printed as text (typed in the spreadsheets when it reads as one).
    const auto texto = [&](const char* nome, const QString& t) {
      // Dado is emptied so that the export judges the text itself: "5,00%" becomes a figure, while
      // "03 X 150,00" stays text.
      if (TElemento* e = b.Elemento(QString::fromLatin1(nome))) {
        e->Texto = t;
        e->Dado = QVariant();
      }
    };
    // A name: the sale's plan or seller, kept as text.
    const auto nome = [&](const char* n, const QString& t) {
      // DefinirTexto keeps a name from being read as a number: a plan called "1.234,50" is
      // exported as text.
      if (TElemento* e = b.Elemento(QString::fromLatin1(n))) e->DefinirTexto(t);
    };
    const auto moeda = [&](const char* nome, Currency m) {
      if (TElemento* e = b.Elemento(QString::fromLatin1(nome))) MoedaNoElemento(*e, m);
    };
    nome("qrvPlano", campo("nome").toString());
    moeda("qrvCustoEmp", s.CustoEmpresa);
    // The percent is worked out from the commission amount and the sale's total: 15,00 on 500,00
    // gives "3,00%" and "15,00$".
    const auto [percentual, comissao] =
        AnalisesVendas::TextosComissao(MoedaDoBanco(campo("comissao")), MoedaDoBanco(campo("vTotal")));
    texto("qrvComissao", percentual);
    texto("qrvComissaoValor", comissao);
    moeda("qrvDescItens", s.DescontoItens);
    moeda("qrvEntrada", MoedaDoBanco(campo("vEntrada")));
    nome("qrvVendedorVenda", campo("Vendedor").toString());
    moeda("qrvCustoTotal", s.CustoTotal);
    // The sums hold only the profit of the items, so the discount given on the whole sale is taken
    // off here. Items with 197 and 5 of profit, less a sale discount of 5, print R$ 197,00.
    moeda("qrvLucroReal", s.LucroReal - MoedaDoBanco(campo("vDesconto")));
    texto("qrvParcelamento",
          AnalisesVendas::TextoParcelamento(campo("qtdeParcelas").toInt(), MoedaDoBanco(campo("vParcela")),
                                            campo("ParcelasContas").toInt()));
    moeda("qrvValorTotal", MoedaDoBanco(campo("vTotal")));
  };

  TBanda& s = QuickRep.Sumario();
  s.Altura = 12;
  s.LinhaAcima = true;
  const std::pair<const char*, const char*> somas[] = {{"Total de Vendas", "vTotal"}, {"Descontos", "vDesconto"},
                                                       {"Comissão", "comissao"}};
  for (size_t i = 0; i < 3; ++i) {
    const double x = 60.0 * double(i);
    s.Texto(QString(), QRectF(x, 1, 28, 5), QString::fromUtf8(somas[i].first), true);
    // Adds up a column of the sale rows, so this line of the summary needs no items loaded.
    s.Soma(QString::fromLatin1(somas[i].second), QRectF(x + 28, 1, 30, 5), kMascaraMoedaVenda);
  }
  const std::pair<const char*, const char*> custos[] = {
      {"Custo Empresa", "SCustoEmp"}, {"Custo Total", "SCustoTotal"}, {"Lucro Real", "SLucroReal"}};
  for (size_t i = 0; i < 3; ++i) {
    const double x = 60.0 * double(i);
    // The "S" in these names sets them apart from the per-sale elements, since BtnPrintClick looks
    // up the names of both in the whole report.
    s.Texto(QStringLiteral("qrl") + QLatin1String(custos[i].second), QRectF(x, 6, 28, 5),
            QString::fromUtf8(custos[i].first), true);
    s.Texto(QStringLiteral("qrv") + QLatin1String(custos[i].second), QRectF(x + 28, 6, 30, 5), QString());
  }
  // Without the mark these elements are hidden and the items may not have been loaded, so nothing
  // is computed.
  s.AntesDeImprimir = [this](TBanda& b) {
    if (!cbMarkup->isChecked()) return;
    // The sales are passed along with the items because the total profit also loses each sale's
    // own discount: 40 + 197 + 5 of the items less 5 gives R$ 237,00.
    const AnalisesVendas::TSomasVendaPeriodo t = AnalisesVendas::SomasDoRelatorio(QuickRep.Dados, fItensVenda);
    const std::pair<const char*, Currency> valores[] = {
        {"qrvSCustoEmp", t.CustoEmpresa}, {"qrvSCustoTotal", t.CustoTotal}, {"qrvSLucroReal", t.LucroReal}};
    for (const auto& [nome, v] : valores)
      if (TElemento* e = b.Elemento(QString::fromLatin1(nome))) MoedaNoElemento(*e, v);
  };
}

void TrptVendasPeriodo::VendedorDoOperador() {
  // An enabled button means the operator may choose the seller himself, so none is imposed.
  if (btnVendedor->isEnabled()) return;
  TConsultaSQL s;
  s << "SELECT so.idPessoa, p.razaoSocial FROM setores_por_operador AS so JOIN pessoas AS p ON (p.idPessoa = so.idPessoa) "
       "WHERE p.tpVendedor = 'S' AND so.idOperador = ";
  s.Par(IdOperadorLogado.toLongLong());
  const TDadosRelatorio d = LerDadosRelatorio(fConexao, s);
  // With no linked seller fVendedor stays 0, which BtnPrintClick refuses while the button is
  // disabled. With several, the first row is taken.
  if (d.Count() == 0) return;
  fVendedor = d.Valor(0, QStringLiteral("idPessoa")).toLongLong();
  edtPessoas->setText(d.Valor(0, QStringLiteral("razaoSocial")).toString());
}

// When the choice is given up, the box and fVendedor both keep their former values. A choice
// replaces the two together.
void TrptVendasPeriodo::btnVendedorClick() {
  QVariantMap l;
  if (!EscolherVendedor(this, fConexao, l)) return;
  edtPessoas->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  fVendedor = l.value(QStringLiteral("ID")).toLongLong();
}

// Works like btnVendedorClick, but the filter later tests fCliente alone and not the text of the
// box.
void TrptVendasPeriodo::btnClienteClick() {
  QVariantMap l;
  if (!EscolherCliente(this, fConexao, l)) return;
  edtCliente->setText(l.value(QStringLiteral("RazaoSocial")).toString());
  fCliente = l.value(QStringLiteral("ID")).toLongLong();
}

// The box is already checked when this runs, so an accepted password leaves it alone and a refused
// one has to uncheck it.
void TrptVendasPeriodo::cbMarkupClick() {
  TSenha senha(fConexao);
  senha.SetTitulo(windowTitle());
  senha.SetTexto(QStringLiteral("Senha para desbloquer o Relatório"));
  const TReturnBoolean r = senha.ParaDesconto(true);
  // The new password was written on this same connection. The COMMIT fixes it at once, so a later
  // rollback cannot bring the used one back.
  if (r.Value) {
    // The one-time password it replaced never serves twice.
    QSqlQuery(fConexao).exec(QStringLiteral("COMMIT"));
    return;
  }
  Mensagem(r.Mensage, windowTitle(), MB::OK | MB::ICONERROR);
  cbMarkup->setChecked(false);
}

void TrptVendasPeriodo::BtnPrintClick() {
  if (!btnVendedor->isEnabled() && fVendedor == 0) {
    Mensagem(QStringLiteral("Nenhum vendedor vinculado ao operador."), URelatorioBase::kAviso,
             MB::OK | MB::ICONWARNING);
    return;
  }
  AnalisesVendas::TFiltroVendasPeriodo f;
  f.Inicio = Momento(Periodo.dpInicio, Periodo.tpInicio);
  f.Fim = Momento(Periodo.dpFim, Periodo.tpFim);
  // Filter fields are assigned only when something was chosen; one left untouched does not
  // restrict the sales.
  if (edtPessoas->text() != u"Todos") f.IdVendedor = fVendedor;
  if (fCliente > 0) f.IdCliente = fCliente;
  if (cbClassificacao->currentIndex() > 0)
    f.IdClassificacao = CodigoEntreColchetes(cbClassificacao->currentText()).toLongLong();
  const int plano = cbPlanoVenda->currentIndex();
  // Positions 1 and 2 are the two entries the constructor inserted and go into Plano as they are.
  // From 3 on the entry is a real plan, and its code is read from the brackets in the text.
  if (plano == 1 || plano == 2) f.Plano = plano;
  if (plano >= 3) f.IdPlano = CodigoEntreColchetes(cbPlanoVenda->currentText()).toLongLong();
  const bool detalhe = cbDetalhamento->isChecked(), markup = cbMarkup->isChecked();
  // Set at each print, in both directions, because the elements live as long as the form and would
  // keep the state of the previous print.
  for (const char* n : kMarkup)
    if (TElemento* e = QuickRep.Elemento(QString::fromLatin1(n))) e->Visivel = markup;
  // The line reads "Periodo de:01/03/2025 a 31/03/2025 23:59:59:", closing colon included; a start
  // at midnight shows no time.
  SetFiltro(QStringLiteral("Periodo de:") + MomentoFiltro(f.Inicio) + QStringLiteral(" a ") + MomentoFiltro(f.Fim) +
            u':');
  QSqlDatabase c = fConexao;
  ImprimirRelatorio([this, c, f, detalhe, markup] {
    TDadosRelatorio vendas = AnalisesVendas::VendasPeriodo(c, f);
    // Cost and profit are computed from the items, so "Markup" alone also loads them. Only detalhe
    // decides whether they print; with neither box checked the item query is spared.
    UsarDados(vendas, detalhe || markup ? AnalisesVendas::ItensVendasPeriodo(c, vendas) : TDadosRelatorio(), detalhe);
    return vendas;
  });
}

void TrptVendasPeriodo::UsarDados(const TDadosRelatorio& vendas, TDadosRelatorio itens, bool detalhe) {
  // itens is empty after the move, so everything below must read fItensVenda.
  fItensVenda = std::move(itens);
  fSomas = AnalisesVendas::SomasPorVenda(fItensVenda);
  // Without "Detalhamento" neither items nor the block print.
  if (detalhe) {
    fItens->Dados = fItensVenda;
  } else {
    // The set without rows still carries idVenda, the column that links the items to their sale.
    fItens->Dados = TDadosRelatorio();
    fItens->Dados.Colunas = {QStringLiteral("idVenda")};
  }
  // With the detail on, a sale without items still gets an empty item line and its block. With it
  // off, this has to be false or those would print under every sale.
  fItens->ImprimirSeVazio = detalhe;
  QuickRep.Dados = vendas;
}
