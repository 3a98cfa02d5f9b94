/*
 * Prints one route's receipts, a loading summary and the payment totals from one band tree. The
 * constructor builds the filters and lays out the bands once; a print click then stores the
 * choices, switches bands on or off and hands the base a loader. The loader fills the item rows,
 * the summary lines and the zeroed payment types, and returns the deliveries as report rows. The
 * payment sums are made when the report starts, and the band handlers then fill their texts from
 * the current row.
 */
#include "reports/forms/UrptComprovanteEntregaParcial.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "core/uHelpers.h"
#include "devices/forms/VOZaBarCode.h"
#include "reports/URelatorioBase.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>

namespace {
// The bands switched by the choices.
const char* const kBandasComprovante[] = {"DetailBand1", "ChildBand1", "ChildBand3", "ChildBand4", "ChildBand5"};
// Both lists must match the Nome values set in MontarRelatorio, because BtnPrintClick finds the
// bands by these names and passes over one it does not find.
const char* const kBandasResumo[] = {"ChildBand6", "ChildBand7", "ChildBand8", "ChildBand9", "ChildBand10"};

// Depth-first search by name from raiz down, null when nothing matches. It has to recurse because
// each child band hangs under the one before: ChildBand5 lies four levels below DetailBand1.
TBanda* BandaRota(TBanda& raiz, const QString& nome) {
  if (raiz.Nome == nome) return &raiz;
  for (auto& f : raiz.Filhos)
    if (TBanda* b = BandaRota(*f, nome)) return b;
  return nullptr;
}

TElemento& TextoRota(TBanda& b, const QString& nome, const QRectF& area, const QString& texto, bool negrito = false,
                     int pontos = 9) {
  TElemento& e = b.Texto(nome, area, texto, negrito);
  e.Fonte.setPointSize(pontos);
  return e;
}

// A memo of lines 1 mm under the band's top, clear of a rule above it.
TElemento& MemoRota(TBanda& b, const QString& nome, double largura) {
  TElemento& m = b.Memo(nome, QRectF(0, 1, largura, 4), {});
  // A fixed-pitch font keeps columns padded with blanks in line, so captions placed in millimetres
  // can stand over them.
  m.Fonte = QFont(QStringLiteral("Courier New"), 8);
  return m;
}
}  // namespace

TrptComprovanteEntregaParcial::TrptComprovanteEntregaParcial(QSqlDatabase conexao, QWidget* parent)
    : TrptFiltrado(parent), VOZaBarCode1(std::make_unique<TVOZaBarCode>()), fConexao(conexao) {
  setObjectName(QStringLiteral("rptComprovanteEntregaParcial"));
  setWindowTitle(QStringLiteral("Comprovante de entrega parcial"));
  cbRota = new QComboBox(PanelForm);
  cbRota->setObjectName(QStringLiteral("cbRota"));
  cbRota->setMinimumWidth(260);
  FormBase::Protegido([this] {
    // Entries read like "[1]  CENTRO"; IdRota and SetIdRota depend on the code in the brackets.
    cbRota->addItems(ListaCodigoDescricao(fConexao, QStringLiteral("SELECT idRota, nome FROM rotas ORDER BY idRota"),
                                          QStringLiteral("idRota"), QStringLiteral("nome"), QString(), false));
  });
  AdicionarFiltro(QStringLiteral("Rota"), cbRota);
  auto* opcoes = new QWidget(PanelForm);
  auto* hl = new QHBoxLayout(opcoes);
  hl->setContentsMargins(0, 0, 0, 0);
  TConfigIni* cfg = TConfigIni::GetInstance();
  const std::pair<QCheckBox**, std::pair<const char*, bool>> caixas[] = {
      {&cbComprovante, {"Gerar Comprovante", cfg->GerarComprovante()}},
      {&cbResumoCliente, {"Resumo p/ Cliente", cfg->GerarResumoCliente()}},
      {&cbResumoProduto, {"Resumo p/ Produto", cfg->GerarResumoProduto()}}};
  const char* nomes[] = {"cbComprovante", "cbResumoCliente", "cbResumoProduto"};
  int n = 0;
  for (const auto& [caixa, d] : caixas) {
    *caixa = new QCheckBox(QString::fromUtf8(d.first), opcoes);
    (*caixa)->setObjectName(QString::fromLatin1(nomes[n++]));
    (*caixa)->setChecked(d.second);
    hl->addWidget(*caixa);
  }
  AdicionarFiltro(QString(), opcoes);
  VOZaBarCode1->SetText(QStringLiteral("0000001"));
  VOZaBarCode1->SetTyp(bcCode128A);
  VOZaBarCode1->SetRatio(2);
  VOZaBarCode1->SetModul(1);
  VOZaBarCode1->SetShowText(bcoNone);  // the number prints below left as a text of its own
  MontarRelatorio();
  FormCreate();
}

// Defined here because the header only forward-declares TVOZaBarCode, and unique_ptr needs the
// complete type to delete it.
TrptComprovanteEntregaParcial::~TrptComprovanteEntregaParcial() = default;

QString TrptComprovanteEntregaParcial::IdRota() const { return CodigoEntreColchetes(cbRota->currentText()); }

// Searches a copy of the combo's own texts, so the index found is valid in the combo; "2" selects
// "[2]  NORTE".
void TrptComprovanteEntregaParcial::SetIdRota(const QString& id) {
  QStringList itens;
  for (int i = 0; i < cbRota->count(); ++i) itens << cbRota->itemText(i);
  cbRota->setCurrentIndex(IndiceDoCodigo(itens, id.trimmed(), -1, false));
}

// Draws with the form's one barcode object, whose text, position and width stay changed
// afterwards. A text that yields no modules gives a null image. With 100 modules the picture is
// 100 * 3 + 2 * 30 = 360 pixels wide and 120 high.
QImage TrptComprovanteEntregaParcial::ImagemBarras(const QString& texto) {
  TAsBarcode& b = VOZaBarCode1->BarCode();
  b.SetText(texto);
  const int modulos = int(b.Modulos().size());
  if (modulos == 0) return {};
  // Each module 3 pixels, a quiet zone of 10 modules on both sides.
  const int escala = 3, margem = 10 * escala;
  QImage img(modulos * escala + 2 * margem, 40 * escala, QImage::Format_RGB32);
  img.fill(Qt::white);
  b.SetModul(escala);
  b.SetLeft(margem);
  b.SetTop(0);
  b.SetWidth(modulos * escala);
  b.SetHeight(img.height());
  {
    // The inner block ends the painter before the image is returned, since a QImage must not be
    // handed on while being painted.
    QPainter p(&img);
    b.DrawBarcode(p);
  }
  // Back to the module width set in the constructor.
  b.SetModul(1);
  return img;
}

// Runs once, from the constructor; later prints reuse these bands, switching them and refilling
// their texts. The receipt is a chain of child bands under the detail, the summary a second chain
// under the summary band.
void TrptComprovanteEntregaParcial::MontarRelatorio() {
  SetTitulo(QStringLiteral("Comprovante de entrega parcial"));
  QuickRep.BandaTitulo().Habilitada = false;  // the base title band is not used here
  // The sums are reset first, since cdsResumoFormaPtgo keeps its amounts and a second start over
  // the same data would count them twice. In the test's route 1, Dinheiro gets 20 + 30 + 10 = 60.
  QuickRep.AntesDeIniciar = [this](TRelatorio&) {
    QuickRepBeforePrint();
    for (auto& f : cdsResumoFormaPtgo) f.Valor = Currency();
    // Every delivery of the run counts, with or without its receipt.
    for (int i = 0; i < QuickRep.Dados.Count(); ++i)
      RelatoriosVendas::SomarPagamentoEntrega(cdsResumoFormaPtgo, [this, i](const char* c) {
        return QuickRep.Dados.Valor(i, QString::fromLatin1(c));
      });
  };
  const double w = QuickRep.LarguraUtil();
  TBanda& t = QuickRep.BandaPrimeiraPagina();
  t.Nome = QStringLiteral("TitleBand1");
  t.Altura = 9;
  TextoRota(t, {}, QRectF(0, 1, 75, 6), QStringLiteral("Veículo:________________________"), false, 12);
  TextoRota(t, {}, QRectF(76, 1, 75, 6), QStringLiteral("Motorista:________________________"), false, 12);
  TextoRota(t, {}, QRectF(152, 1, 38, 6), QStringLiteral("Data: ___/___/____"), false, 12);

  TBanda& d = QuickRep.Detalhe();
  d.Nome = QStringLiteral("DetailBand1");
  d.Altura = 26;
  d.LinhaAcima = true;
  TextoRota(d, {}, QRectF(0, 1, 80, 6), QStringLiteral("Comprovante de Entrega"), true, 12);
  TElemento& barras = d.Adicionar(TTipoElemento::teImagem, QRectF(130, 1, 60, 14));
  barras.Nome = QStringLiteral("qriBarras");
  TextoRota(d, QStringLiteral("qrlBarras"), QRectF(130, 15, 60, 4), QString(), false, 8);
  const std::pair<const char*, const char*> cab[] = {
      {"Venda:", "qrlVenda"}, {"Cliente:", "qrlCliente"}, {"CPF/CNPJ:", "qrlCpfCnpj"}, {"Nome Fantasia:", "qrlFantasia"}};
  // Rows of 4.5 mm from 8 mm down: the fourth starts at 8 + 13.5 = 21.5 and ends at 26, the band's
  // full height, so a fifth row needs a taller band.
  for (int i = 0; i < 4; ++i) {
    TextoRota(d, {}, QRectF(0, 8 + 4.5 * i, 25, 4.5), QString::fromUtf8(cab[i].first), true);
    TextoRota(d, QString::fromLatin1(cab[i].second), QRectF(26, 8 + 4.5 * i, 100, 4.5), QString());
  }
  d.AntesDeImprimir = [this](TBanda& b) {
    const auto v = [this](const char* c) { return QuickRep.Valor(QString::fromLatin1(c)); };
    // The same text feeds the bars and the number under them, so the two agree. Delivery 7 gives
    // 0000007; its sale 51, padded to ten, gives 0000000051.
    const QString numero = PreencherEsquerda(v("idEntrega").toString(), QStringLiteral("0"), 7);
    b.Elemento(QStringLiteral("qriBarras"))->Imagem = ImagemBarras(numero);
    b.Elemento(QStringLiteral("qrlBarras"))->Texto = numero;
    b.Elemento(QStringLiteral("qrlVenda"))->DefinirTexto(PreencherEsquerda(v("idVenda").toString(), QStringLiteral("0"), 10));
    b.Elemento(QStringLiteral("qrlCliente"))->DefinirTexto(v("cliente").toString());
    b.Elemento(QStringLiteral("qrlCpfCnpj"))->DefinirTexto(v("cpfCnpj").toString());
    b.Elemento(QStringLiteral("qrlFantasia"))->DefinirTexto(v("nomeFantasia").toString());
    // The total sits in ChildBand5, further down the same receipt, hence the search through the
    // whole report rather than in b.
    if (TElemento* e = QuickRep.Elemento(QStringLiteral("qrlTotal")))
      e->DefinirNumero(MoedaDoBanco(v("vTotal")).ToDouble(), QStringLiteral("#,##0.00"));
  };
  TBanda& c1 = d.Filho(23);
  c1.Nome = QStringLiteral("ChildBand1");
  const std::pair<const char*, const char*> contato[] = {{"Fone:", "qrlFone"},     {"Celular:", "qrlCelular"},
                                                         {"Cidade:", "qrlCidade"}, {"Bairro:", "qrlBairro"},
                                                         {"Endereço:", "qrlEndereco"}, {"Entrada:", "qrlEntrada"},
                                                         {"Parcelas:", "qrlParcelas"}};
  for (int i = 0; i < 7; ++i) {
    // The first two pairs share the top row, at 0 and 95 mm; from the third on each has its own
    // row. The last starts at 3.7 * 5 = 18.5 and ends at 22.2, inside the band's 23.
    const double x = i < 2 ? 95.0 * i : 0, y = i < 2 ? 0 : 3.7 * (i - 1);
    TextoRota(c1, {}, QRectF(x, y, 25, 3.7), QString::fromUtf8(contato[i].first), true);
    TextoRota(c1, QString::fromLatin1(contato[i].second), QRectF(x + 26, y, 160 - x, 3.7), QString());
  }
  c1.AntesDeImprimir = [this](TBanda& b) {
    const auto v = [this](const char* c) { return QuickRep.Valor(QString::fromLatin1(c)); };
    const std::pair<const char*, const char*> campos[] = {{"qrlFone", "tel"},
                                                          {"qrlCelular", "cel"},
                                                          {"qrlCidade", "cidade"},
                                                          {"qrlBairro", "bairro"},
                                                          {"qrlEndereco", "endereco"}};
    for (const auto& [nome, campo] : campos) b.Elemento(QString::fromLatin1(nome))->DefinirTexto(v(campo).toString());
    // The sums were made at the start; here only the texts.
    std::vector<RelatoriosVendas::TFormaPagamentoRota> nenhuma;
    // For the current delivery, an entry of 20 and two instalments of 40 give "20,00 em Dinheiro"
    // and "02 X 40,00 em Boleto".
    const auto [entrada, parcelas] = RelatoriosVendas::SomarPagamentoEntrega(nenhuma, v);
    b.Elemento(QStringLiteral("qrlEntrada"))->Texto = entrada;
    b.Elemento(QStringLiteral("qrlParcelas"))->Texto = parcelas;
  };
  TBanda& c3 = c1.Filho(10);
  c3.Nome = QStringLiteral("ChildBand3");
  c3.LinhaAbaixo = true;
  TextoRota(c3, {}, QRectF(0, 0, 80, 5), QStringLiteral("Descrição dos Produtos"), true, 10);
  const std::pair<const char*, double> colunas[] = {{"ITEM", 0},    {"PRODUTO", 8.5}, {"UN", 92},
                                                    {"QTDE", 103},  {"VAL. UN", 118}, {"RECUSADO", 134}};
  for (const auto& [titulo, x] : colunas) TextoRota(c3, {}, QRectF(x, 5.5, 20, 4), QString::fromUtf8(titulo), true, 8);
  TBanda& c4 = c3.Filho(4);
  c4.Nome = QStringLiteral("ChildBand4");
  // The item, the product's code and name, its unit, quantity and price
  // and the blank of the refused quantity, each under its caption.
  MemoRota(c4, QStringLiteral("qrmItens"), w);
  // fItens holds the items of the whole route, so the current delivery's rows are picked by id.
  // Each accessor captures its row number by value but reads fItens itself, so it is good only
  // until fItens is loaded again.
  c4.AntesDeImprimir = [this](TBanda& b) {
    const QVariant id = QuickRep.Valor(QStringLiteral("idEntrega"));
    std::vector<std::function<QVariant(const char*)>> itens;
    for (int i = 0; i < fItens.Count(); ++i)
      if (fItens.Valor(i, QStringLiteral("idEntrega")) == id)
        itens.push_back([this, i](const char* c) { return fItens.Valor(i, QString::fromLatin1(c)); });
    b.Elemento(QStringLiteral("qrmItens"))->DefinirLinhasEmColunas(RelatoriosVendas::ItensComprovante(itens));
  };
  TBanda& c5 = c4.Filho(16);
  c5.Nome = QStringLiteral("ChildBand5");
  c5.LinhaAbaixo = true;
  TextoRota(c5, {}, QRectF(0, 3, 80, 5), QStringLiteral("_____/_____/______  ____:____"), false, 10);
  TextoRota(c5, {}, QRectF(90, 3, 100, 5), QString(70, u'_'), false, 8);
  TextoRota(c5, QStringLiteral("qrlClienteAssinatura"), QRectF(90, 8, 100, 4.5), QString());
  TextoRota(c5, {}, QRectF(130, 12, 20, 4), QStringLiteral("TOTAL:"), true);
  TextoRota(c5, QStringLiteral("qrlTotal"), QRectF(150, 12, 40, 4), QString(), true).Alinhamento =
      Qt::AlignRight | Qt::AlignVCenter;
  c5.AntesDeImprimir = [this](TBanda& b) {
    b.Elemento(QStringLiteral("qrlClienteAssinatura"))->DefinirTexto(QuickRep.Valor(QStringLiteral("cliente")).toString());
  };

  TBanda& s = QuickRep.Sumario();
  s.Nome = QStringLiteral("SummaryBand1");
  s.Altura = 8;
  s.NovaPaginaAntes = true;
  s.ColunasProprias = true;
  TextoRota(s, {}, QRectF(0, 0, 60, 7), QStringLiteral("Resumo"), true, 14);
  TextoRota(s, {}, QRectF(70, 0, 60, 7), QStringLiteral("Conferência"), true, 14);
  TBanda& c6 = s.Filho(22);
  c6.Nome = QStringLiteral("ChildBand6");
  c6.ColunasProprias = true;  // the summaries' own captions
  // The order of these calls matters: BtnPrintClick reaches "Cliente" and "Produtos" as
  // Elementos[4] and Elementos[5], so a text added before them would make it switch the wrong
  // ones.
  TextoRota(c6, {}, QRectF(0, 0, 75, 6), QStringLiteral("Veículo:________________________"), false, 11);
  TextoRota(c6, {}, QRectF(76, 0, 75, 6), QStringLiteral("Motorista:________________________"), false, 11);
  TextoRota(c6, {}, QRectF(0, 6, 75, 6), QStringLiteral("Data: ___/___/____"), false, 11);
  TextoRota(c6, {}, QRectF(76, 6, 75, 6), QStringLiteral("Conferencista:____________________"), false, 11);
  TextoRota(c6, QStringLiteral("qrlClienteResumo"), QRectF(0, 12.5, 30, 4.5), QStringLiteral("Cliente"), true);
  TextoRota(c6, {}, QRectF(0, 12.5, 30, 4.5), QStringLiteral("Produtos"), true);
  // Over the columns of the summary lines: the product from the third character, the unit ending at the 58th.
  TextoRota(c6, {}, QRectF(5, 17, 30, 4.5), QStringLiteral("Produto"), true);
  TextoRota(c6, {}, QRectF(90, 17, 10, 4.5), QStringLiteral("Unid."), true);
  TextoRota(c6, {}, QRectF(102, 17, 25, 4.5), QStringLiteral("Quantidade"), true);
  c6.Elementos[5]->Visivel = false;  // "Produtos" shares the place of "Cliente"
  c6.LinhaAbaixo = true;
  TBanda& c7 = c6.Filho(4);
  c7.Nome = QStringLiteral("ChildBand7");
  c7.ColunasProprias = true;
  MemoRota(c7, QStringLiteral("qrmResumo"), w);
  TBanda& c8 = c7.Filho(14);
  c8.Nome = QStringLiteral("ChildBand8");
  c8.ColunasProprias = true;
  c8.LinhaAbaixo = true;
  TextoRota(c8, {}, QRectF(0, 2, 90, 7), QStringLiteral("Formas de Pagamento"), true, 14);
  TextoRota(c8, {}, QRectF(10, 9, 40, 5), QStringLiteral("Descrição"), true);
  TextoRota(c8, {}, QRectF(100, 9, 40, 5), QStringLiteral("Valor"), true);
  TBanda& c9 = c8.Filho(4);
  c9.Nome = QStringLiteral("ChildBand9");
  c9.ColunasProprias = true;
  MemoRota(c9, QStringLiteral("qrmResumoFormaPgto"), w);
  c9.AntesDeImprimir = [this](TBanda& b) {
    // LinhasFormasPagamento also adds up total, so it has to run before the total is written into
    // ChildBand10, which hangs below this band. Boleto 80,00 and Dinheiro 60,00 give R$ 140,00.
    Currency total;
    b.Elemento(QStringLiteral("qrmResumoFormaPgto"))
        ->DefinirLinhasEmColunas(RelatoriosVendas::LinhasFormasPagamento(cdsResumoFormaPtgo, total));
    if (TElemento* e = QuickRep.Elemento(QStringLiteral("qrlValorTotal")))
      e->DefinirNumero(total.ToDouble(), QStringLiteral("R$ #,##0.00"));
  };
  TBanda& c10 = c9.Filho(7);
  c10.Nome = QStringLiteral("ChildBand10");
  c10.ColunasProprias = true;
  c10.LinhaAcima = true;
  TextoRota(c10, {}, QRectF(60, 1, 30, 5), QStringLiteral("TOTAL"), true, 11);
  TextoRota(c10, QStringLiteral("qrlValorTotal"), QRectF(90, 1, 50, 5), QString(), true, 11);
}

void TrptComprovanteEntregaParcial::BtnPrintClick() {
  const bool comprovante = cbComprovante->isChecked(), cliente = cbResumoCliente->isChecked(),
             produto = cbResumoProduto->isChecked();
  // Refused before anything is stored, so the saved choices stay as they were. Both summaries go
  // into the one memo qrmResumo, and their captions share one place.
  if (cliente && produto) {
    Mensagem(QStringLiteral("Selecione apenas um resumo."), windowTitle(), MB::OK | MB::ICONERROR);
    return;
  }
  TConfigIni* cfg = TConfigIni::GetInstance();
  cfg->SetGerarComprovante(comprovante);
  cfg->SetGerarResumoCliente(cliente);
  cfg->SetGerarResumoProduto(produto);
  const bool resumo = cliente || produto;
  // Every band is set to on or off at each print, because the same form can print again and would
  // otherwise keep the previous click's state.
  QuickRep.BandaPrimeiraPagina().Habilitada = comprovante;
  for (const char* n : kBandasComprovante)
    if (TBanda* b = BandaRota(QuickRep.Detalhe(), QString::fromLatin1(n))) b->Habilitada = comprovante;
  // The payment totals hang below the summary band, so they too are left out when neither summary
  // is chosen.
  QuickRep.Sumario().Habilitada = resumo;
  for (const char* n : kBandasResumo)
    if (TBanda* b = BandaRota(QuickRep.Sumario(), QString::fromLatin1(n))) b->Habilitada = resumo;
  TBanda* c6 = BandaRota(QuickRep.Sumario(), QStringLiteral("ChildBand6"));
  c6->Elementos[4]->Visivel = cliente;
  c6->Elementos[5]->Visivel = produto;
  const QString rota = IdRota();
  QSqlDatabase c = fConexao;
  // The rows returned drive the detail band. If there are none, the user gets the no-data warning
  // and no preview opens. The route and choices are captured as values, so the loader reads no
  // widget.
  ImprimirRelatorio([this, c, rota, cliente, produto] {
    TDadosRelatorio entregas = RelatoriosVendas::EntregasDaRota(c, rota);
    // Kept in the member because the per-customer summary reads it now and the ChildBand4 handler
    // reads it while printing.
    fItens = RelatoriosVendas::ItensEntregasDaRota(c, rota);
    RelatoriosVendas::TLinhasEmColunas linhas;
    // Gives a block per delivery, not per customer: in the test, customer 41 with deliveries 3 and
    // 9 appears twice.
    if (cliente) linhas = RelatoriosVendas::ResumoPorCliente(entregas, fItens);
    // Adds up each product over the route: in the test CIMENTO 3 + 2 gives 5,000, and AREIA 1.5
    // less 0.5 returned, plus 1, gives 2,000.
    if (produto) linhas = RelatoriosVendas::ResumoPorProduto(RelatoriosVendas::ResumoProdutosRota(c, rota));
    QuickRep.Elemento(QStringLiteral("qrmResumo"))->DefinirLinhasEmColunas(std::move(linhas));
    cdsResumoFormaPtgo.clear();
    const TDadosRelatorio tipos =
        LerDadosRelatorio(c, TConsultaSQL() << "SELECT codTipoPg, descricao FROM tipo_pg ORDER BY codTipoPg");
    // One entry per payment type, at zero and in code order, for the start handler to add to. A
    // type that stays at zero is not printed, like Cheque in the test.
    for (int i = 0; i < tipos.Count(); ++i)
      cdsResumoFormaPtgo.push_back({tipos.Valor(i, QStringLiteral("codTipoPg")).toString(),
                                    tipos.Valor(i, QStringLiteral("descricao")).toString(), Currency()});
    return entregas;
  });
}
