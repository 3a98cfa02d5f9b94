// The counter-sale screen: finishing a sale with its fiscal document.
//
// Finishing checks the legal limits and the typed customer, runs the payment
// form, stores the sale through TVenda (PreFinalizar), issues the document
// the station is set for (none, NFC-e, CF-e or fiscal coupon), prints and
// clears the screen.  The shared connection works without auto-commit: the
// routine commits after the sale is stored and after each document step;
// a failed PreFinalizar rolls back what it left before its message, so no
// later commit writes half a sale and the next try stores it whole.
#include "sale/screen/UfrmVendaBalcao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uDtoSAT.h"
#include "devices/UImpressaoMini.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/records/uConsultasVendaBalcao.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/UVendaBalcaoComandos.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "sale/screen/UVendaBalcaoTEF.h"
#include "sale/screen/UfrmFinalizaVendaBalcao.h"
#include "shell/UConfig.h"
#include "shell/ULimiteQuantidade.h"
#include "shell/forms/UPrincipal.h"

#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>

#include <cstdlib>
#include <optional>

namespace {

const Currency kLimiteDocumento = Currency(10000);

const QString kLimiteNFCe = QStringLiteral(
    "Segundo a Nota Técnica  (NT 2013.005, pág 93)  disponibilizada\rpela  Sefaz,  não é permitido que seja "
    "emitida uma NFC-e com o\rvalor superior a R$10.000,00 sem que seja informado o Endereço\rdo destinatário.");
const QString kLimiteCFe = QStringLiteral(
    "A Secretária  da Fazenda  definiu  que na  emissão de CFe, o\rValor Máximo  permitido  é de  R$ 10.000,00 "
    "(dez mil reais).\rNessa situação,  quando o  Valor da Venda for maior ou igual\ra R$ 10.000,00, a emissão "
    "de CFe está vedada, porém, pode-se\rsubstituir a  emissão de CFe  por  Nota Fiscal, 1 ou 1-A, ou\rNota "
    "Fiscal Eletrônica - NF-e, modelo 55.");
const QString kPendente = QStringLiteral("Vá em Estoque >> Saída no Estoque, para emitir o NFCe pendente.");
const QString kTituloImpressora = QStringLiteral("Status do componente Impressora");
const QString kCFeGravadoDeNovo = QStringLiteral(
    "\rFinalize a venda de novo (F6): ela é gravada com este CF-e, sem emitir outro.");
const QString kVendaNaoGravada = QStringLiteral(
    "A venda não foi gravada e nada foi cobrado: outro caixa gravava uma venda dos mesmos produtos no mesmo "
    "instante.\rA venda continua na tela: finalize-a de novo.");
const QString kVendaNaoGravadaCartaoPendente = QStringLiteral(
    "A venda não foi gravada: outro caixa gravava uma venda dos mesmos produtos no mesmo instante.\rA venda continua "
    "na tela: finalize-a de novo.");

// The message of a sale not stored with what became of its cards.
QString ComCartoes(const QString& mensagem, TDestinoCartoes destino) {
  const QString cartoes = TextoDestinoCartoes(destino);
  return cartoes.isEmpty() ? mensagem : mensagem + QLatin1Char('\r') + cartoes;
}

const QString kVendaRecusada = QStringLiteral("A venda não foi gravada e continua na tela.");

// What a CF-e holds of its sale: its items (code, quantity, unit price,
// discount, other charges), its payments' total and its buyer.
QString ConteudoDoCFeDaVenda(const TSATDto& dados) {
  QStringList partes;
  for (const auto& i : dados.Itens)
    partes << i->Produto.Codigo + QLatin1Char('|') + i->Produto.Quantidade().ToString(4) + QLatin1Char('|') +
                  i->Produto.ValUnitario().ToString(4) + QLatin1Char('|') + i->Produto.ValDesconto().ToString(4) +
                  QLatin1Char('|') + i->Produto.ValOutro().ToString(4);
  partes << dados.GetTotal().ToString(4) << dados.GetTotalPago().ToString(4) << dados.Destinatario.CnpjCpf;
  return partes.join(QLatin1Char(';'));
}

TfrmVendaBalcao::TExecutarPagamento& ExecucaoPagamento() {
  static TfrmVendaBalcao::TExecutarPagamento f;
  return f;
}

// The settings finishing a sale asks for, several of them more than once
// (the screen, the payment form and the sale's accounts): read together when
// it starts, and again for the next sale.
QList<std::pair<QString, QString>> ChavesDaFinalizacao() {
  const QString geral = QStringLiteral("InfoGeral");
  const QString vendas = QStringLiteral("vendas");
  return {{QStringLiteral("NFCe"), QStringLiteral("ativado")},
          {geral, QStringLiteral("codContasCaixaVenda")},
          {geral, QStringLiteral("codContasCaixaTaxaCartao")},
          {geral, QStringLiteral("TipoComissao")},
          {geral, QStringLiteral("PriorizarCredito")},
          {geral, QStringLiteral("ControleDoCaixa")},
          {QStringLiteral("CartaoFidelidade"), QStringLiteral("Ativado")},
          {vendas, QStringLiteral("habilitarPromissoria")},
          {vendas, QStringLiteral("clienteVendaBalcaoPadrao")},
          {QStringLiteral("SAT"), QStringLiteral("DeliveryVFPe")}};
}

// Closes the status window on every way out of a run.
struct TFechaStatus {
  ~TFechaStatus() { FecharStatus(); }
};

}  // namespace

void TfrmVendaBalcao::DefinirExecucaoPagamento(TExecutarPagamento executar) {
  ExecucaoPagamento() = std::move(executar);
}

TTipoEmissaoDocumento TfrmVendaBalcao::DocumentoConfigurado() const {
  TTipoEmissaoDocumento t = TTipoEmissaoDocumento::dNaoFiscal;
  if (SATConfigurado()) t = TTipoEmissaoDocumento::CFe;
  if (NFCeAtivo()) t = TTipoEmissaoDocumento::NFCe;
  if (ECFConfigurado()) t = TTipoEmissaoDocumento::CF;
  return t;
}

bool TfrmVendaBalcao::SATConfigurado() const { return fEquipamentoSAT != 0; }
bool TfrmVendaBalcao::NFCeAtivo() const {
  return ConsultasVendaBalcao::ConfigLogica(fConector, QStringLiteral("NFCe"), QStringLiteral("ativado"), false);
}
bool TfrmVendaBalcao::ECFConfigurado() { return TConfigIni::GetInstance()->ECF().Impressora() >= 0; }

bool TfrmVendaBalcao::CpfCnpjValido(const QString& texto) {
  const QString n = ApenasNumeros(texto);
  if (n.size() == 11) return UValidadores::ValidarCPF(n);
  if (n.size() == 14) return UValidadores::ValidarCNPJ(n);
  return false;
}

void TfrmVendaBalcao::LiberarQmc() {
  if (!fVenda || fVenda->GetDados()->Status != TStatusVenda::svFinalizada || IdQmc == 0) return;
  ConsultasVendaBalcao::LiberarQmc(fConector, IdQmc);
}

void TfrmVendaBalcao::Commit() {
  if (!fConector.commit()) throw Exception(QStringLiteral("Erro ao gravar a venda: ") + fConector.lastError().text());
}

std::int64_t& TfrmVendaBalcao::VendaEmDuvida() {
  static std::int64_t id = 0;
  return id;
}

std::function<void()>& TfrmVendaBalcao::AposCommitDaVenda() {
  static std::function<void()> f;
  return f;
}

// Customer data typed on screen; false (message shown) when it cannot go.
bool TfrmVendaBalcao::ConferirCliente() {
  TPessoaDto& cliente = *fVenda->GetDados()->Cliente;
  const QString cpf = edtCpfCnpj->text().trimmed();
  auto invalido = [this] {
    Erro(QStringLiteral("CPF/CNPJ Inválido."));
    edtCpfCnpj->setFocus();
    return false;
  };
  if (cliente.Idpessoa() > 0) {
    if (!cpf.isEmpty() && !CpfCnpjValido(cpf)) return invalido();
    return true;
  }
  const QString nome = edtNome->text().trimmed();
  if (!nome.isEmpty()) cliente.SetRazaosocial(edtNome->text());
  if (!nome.isEmpty() && !cpf.isEmpty()) {
    if (!CpfCnpjValido(cpf)) return invalido();
    cliente.SetCpfcnpj(ApenasNumeros(cpf));
  }
  if (!cliente.Codcidade().isEmpty()) {
    struct {
      QLineEdit* caixa;
      int minimo;
      const char* texto;
    } campos[] = {{edtBairro, 2, "Informe o bairro."},
                  {edtLogradouro, 2, "Informe o logradouro."},
                  {edtNumero, 1, "Informe o número."}};
    for (const auto& c : campos)
      if (c.caixa->text().size() < c.minimo) {
        Erro(QString::fromUtf8(c.texto));
        c.caixa->setFocus();
        return false;
      }
    cliente.SetBairro(edtBairro->text());
    cliente.SetLogradouro(edtLogradouro->text());
    cliente.SetNumero(edtNumero->text());
  }
  return true;
}

bool TfrmVendaBalcao::VendaCabeNasColunas() {
  const TVendaDto& v = *fVenda->GetDados();
  const QString motivo = LimiteQuantidade::MotivoVenda({v.GetTotal(true, true, true) + ValorTaxa, v.GetSubTotal(true),
                                                        v.VAcrescimo, v.PAcrescimo, v.VDesconto, v.PDesconto,
                                                        Currency(), Currency()});
  if (motivo.isEmpty()) return true;
  Erro(motivo);
  return false;
}

QString TfrmVendaBalcao::MensagemDaGravacao(const QString& mensagem) const {
  QString recusa = MensagemRecusaDoServidor(mensagem, kVendaRecusada);
  if (recusa.isEmpty()) recusa = MensagemConexaoPerdida(fConector, mensagem, kVendaRecusada);
  return recusa.isEmpty() ? mensagem : recusa;
}

QString TfrmVendaBalcao::VendaGravadaNoServidor(std::int64_t id) {
  QSqlQuery q(fConector);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT (SELECT COUNT(*) FROM itens_vendas WHERE idVenda = v.idVenda), v.vTotal "
                                      "FROM vendas AS v WHERE v.idVenda = ?"),
                       {qlonglong(id)});
  if (!q.next()) return {};
  return QStringLiteral("%1 item(ns), total R$ %2")
      .arg(q.value(0).toLongLong())
      .arg(TCurrencyHelper::ToStrF(Currency::FromString(q.value(1).toString()), TFloatFormat::ffNumber, 2));
}

bool TfrmVendaBalcao::VendaEmDuvidaGravada() {
  const std::int64_t id = VendaEmDuvida();
  if (id <= 0) return false;
  // Asked of the server before anything is stored again: a commit whose
  // answer was lost may have been carried out.  The doubt stays until the
  // server has answered.
  QString gravada;
  try {
    gravada = VendaGravadaNoServidor(id);
  } catch (const std::exception& e) {
    Erro(MensagemDaGravacao(MensagemDe(e)));
    return true;
  }
  fConector.rollback();
  VendaEmDuvida() = 0;
  const bool destaTela = fDuvidaDestaTela;
  fDuvidaDestaTela = false;
  if (gravada.isEmpty()) {
    if (destaTela) return false;  // the sale on screen is stored now
    // Another screen's sale: the cashier may have typed it again here.
    GravarLogErro(QStringLiteral("TfrmVendaBalcao: a venda %1 não foi gravada antes da perda da conexão.").arg(id));
    Aviso(QStringLiteral("A venda %1, que estava sendo gravada quando a conexão caiu, não foi gravada no servidor.\r"
                         "Se a venda na tela não for ela, refaça-a depois desta. Pressione F6 de novo para gravar a "
                         "venda na tela.")
              .arg(id));
    return true;
  }
  GravarLogErro(QStringLiteral("TfrmVendaBalcao: a venda %1 foi gravada antes da perda da conexão.").arg(id));
  if (!destaTela) {
    // The sale on screen was typed after the loss: it may be the same one.
    Aviso(QStringLiteral("A venda %1, que estava sendo gravada quando a conexão caiu, foi gravada no servidor: %2.\r"
                         "Confira se a venda na tela não é a mesma antes de gravá-la: para gravá-la, pressione F6 de "
                         "novo.")
              .arg(id)
              .arg(gravada));
    return true;
  }
  // The lines entered on this screen after the loss are not in it: named,
  // for the next sale.
  QStringList depois;
  if (const TVendaDto* v = fVenda ? fVenda->GetDados() : nullptr) {
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM itens_vendas WHERE idVenda = ?"), {qlonglong(id)});
    const int gravados = q.next() ? q.value(0).toInt() : 0;
    fConector.rollback();
    for (int i = gravados; i < v->Itens.Count(); ++i) {
      const TItemVendaDto* l = v->Itens.GetObject(i);
      depois << QStringLiteral("%1 x %2 - %3")
                    .arg(TCurrencyHelper::ToStrF(l->Qtde, TFloatFormat::ffNumber, 3), QString::number(l->IdProduto), l->Nome);
    }
  }
  QString texto = QStringLiteral("A venda %1 foi gravada no servidor antes de a conexão cair e não é gravada de novo: %2.\r"
                                 "Confira-a na consulta de vendas antes de fazer a próxima venda.")
                      .arg(id)
                      .arg(gravada);
  if (!depois.isEmpty())
    texto += QStringLiteral("\rOs itens lançados depois da queda não estão nela e saem da tela: lance-os na próxima "
                            "venda:\r") +
             depois.join(QLatin1Char('\r'));
  Aviso(texto);
  // Its cards are its payment: confirmed now, never undone with the screen.
  ImprimirComprovantesTEFVendaBalcao(*fVenda, TEFUsadoVendaBalcao());
  NovaVenda();
  return true;
}

void TfrmVendaBalcao::FinalizarVenda() {
  if (!fVenda || !fVenda->GetDados()) return;
  TFechaStatus fechaStatus;
  TVendaDto& v = *fVenda->GetDados();
  fSomas.Linhas = -1;  // the payment may change the lines: the next totals sum them again

  // 1-2. An empty sale ends silently; a parked one is finished as a normal one.
  if (v.GetTotal(true, true, true) + ValorTaxa == Currency()) return;
  // A session lost since the last statement (the server down, the link cut):
  // nothing is tried until the reconnection has brought one back.
  if (const QString perdida = MensagemConexaoPerdida(fConector, QString(), kVendaRecusada); !perdida.isEmpty()) {
    if (VendaEmDuvida() > 0)
      Erro(QStringLiteral("A conexão com o servidor ainda não voltou: não se sabe ainda se a venda %1 foi gravada.\r"
                          "Aguarde um momento e pressione F6 de novo.")
               .arg(VendaEmDuvida()));
    else
      Erro(perdida);
    return;
  }
  if (VendaEmDuvidaGravada()) return;
  if (!VendaCabeNasColunas()) return;
  if (v.Tipo == QLatin1String("ESP")) v.Tipo = QStringLiteral("NOR");
  std::optional<TConfigDaTarefa> configuracoes(std::in_place, fConector, ChavesDaFinalizacao());

  // 3. Payment types.
  if (ConsultasVendaBalcao::QtdeTiposPg(fConector) == 0) {
    Aviso(QStringLiteral("Cadastre os tipos de Pgto. em Cadastro > Tipos de PG antes de finalizar a venda."));
    return;
  }

  // 4. A sale without seller goes to the seller linked to the user.
  if (!v.Vendedor || v.Vendedor->Idpessoa() < 1) {
    if (const int vendedor = ConsultasVendaBalcao::VendedorDoOperador(fConector, Operador()); vendedor > 0)
      fVenda->SetVendedor(vendedor);
  }

  // 5. The document: the fiscal printer wins over NFC-e, NFC-e over CF-e.
  const bool sat = SATConfigurado();
  const bool nfce = NFCeAtivo();
  const bool ecf = ECFConfigurado();
  fTipoEmissao = DocumentoConfigurado();
  if (!fVenda->CriarMovimentacao()) fTipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;

  // 6-7. The legal limits, by the settings whatever the document.
  const Currency total = v.GetTotal(true, true, true);
  if (nfce && total > kLimiteDocumento && (!v.Cliente || v.Cliente->Idpessoa() == 0)) {
    Aviso(kLimiteNFCe);
    return;
  }
  if (sat && total >= kLimiteDocumento) {
    Aviso(kLimiteCFe);
    return;
  }

  // 8. The customer typed on screen.
  if (!ConferirCliente()) return;

  // Cards left by an earlier try whose sale was not stored are undone
  // before this one is paid: only this payment's cards are ever confirmed.
  if (const TDestinoCartoes anteriores = DesfazerCartoesVendaBalcao(); anteriores != TDestinoCartoes::Nenhum)
    Aviso(TextoDestinoCartoes(anteriores));

  // 9. The payment form.
  std::unique_ptr<TListaFormaPgto> pagamentos;
  {
    TfrmFinalizaVendaBalcao form(fConector, this);
    form.IdEntregador = IdEntregador;
    form.PercentTaxa = PercentTaxa;
    form.ValorTaxa = ValorTaxa;
    form.TaxaServico = TaxaServico;
    form.TipoComissao = TipoComissao;
    form.VFPe = bMFE;
    form.SetVenda(fVenda.get());
    const int resultado = ExecucaoPagamento() ? ExecucaoPagamento()(form) : form.exec();
    if (resultado != QDialog::Accepted) return;
    pagamentos = form.TomarListaFormaPgto();
  }
  // The sale holds the lines by pointer: the screen keeps them alive.
  if (pagamentos) fListaPagamento = std::move(pagamentos);

  // A till closed at another station refuses the sale before its receipt
  // is asked about (the storing checks it again under its lock).
  QString caixaFechado;
  try {
    caixaFechado = fVenda->TurnoDoCaixaFechado(false);
  } catch (const std::exception&) {
    // Read again, with its reason, when the sale is stored.
  }
  if (!caixaFechado.isEmpty()) {
    Erro(ComCartoes(MensagemDaGravacao(caixaFechado), DesfazerCartoesVendaBalcao()));
    return;
  }

  // 10-12. TEF, printing, and no NFC-e or CF-e for a receipt declined.
  const bool tefUsado = TEFUsadoVendaBalcao();
  bool imprimir = TConfigIni::GetInstance()->ImpComprovante() || ecf;
  const bool perguntado = !imprimir;
  if (!imprimir)
    imprimir = Mensagem(QStringLiteral("Deseja Imprimir o comprovante?"), windowTitle(), MB::YESNO | MB::ICONQUESTION,
                        false) == IDYES;
  if ((fTipoEmissao == TTipoEmissaoDocumento::NFCe || fTipoEmissao == TTipoEmissaoDocumento::CFe) && !imprimir &&
      !bMFE)
    fTipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;

  // 13. The NFC-e emitter.
  std::shared_ptr<IEmissorNFe> emissor;
  if (fTipoEmissao == TTipoEmissaoDocumento::NFCe) {
    try {
      emissor = GetEmissorNFe(fConector);
    } catch (const std::exception& e) {
      Erro(ComCartoes(MensagemDe(e), DesfazerCartoesVendaBalcao()));
      return;
    }
  }

  // 14-17. Store the sale.
  if (fTipoEmissao != TTipoEmissaoDocumento::CF) fVenda->GerarOBS();
  // Storing the sale up to its commit is one database transaction, and
  // nothing outside the database happens in it: when the server broke a
  // deadlock with another till (rolling all of it back) it simply runs
  // again from the same point.
  const TVenda::TPontoGravacao ponto = fVenda->PontoGravacao();
  const bool parcialAntes = fVenda->PagamentoParcial();
  auto desfazer = [&] {
    DesfazerPreFinalizar(ponto);
    fVenda->SetPagamentoParcial(parcialAntes);
  };
  TReturnBoolean pre;
  bool impasse = false;
  for (;;) {
    try {
      impasse = RepetirAposImpasse(
          fConector, kTentativasTransacao,
          [&] {
            pre = fVenda->PreFinalizar(fTipoEmissao);
            if (pre.HasError) return false;
            const std::int64_t gravando = fVenda->GetDados()->IdVenda;
            try {
              Commit();
              if (AposCommitDaVenda()) AposCommitDaVenda()();
            } catch (...) {
              // A commit sent on a session that is gone now may have been
              // carried out: the next F6 asks the server first.
              if (!MotivoServidorInacessivel(fConector).isEmpty()) {
                VendaEmDuvida() = gravando;
                fDuvidaDestaTela = true;
              }
              throw;
            }
            return true;
          },
          desfazer);
    } catch (const ECreditoInsuficiente& e) {
      desfazer();
      Erro(ComCartoes(kVendaRecusada + QLatin1Char('\r') + MensagemDe(e), DesfazerCartoesVendaBalcao()));
      return;
    } catch (const std::exception& e) {
      desfazer();
      // A sale whose commit may have gone through keeps its cards until the
      // next F6 asks the server what it holds.
      if (fDuvidaDestaTela && VendaEmDuvida() > 0) {
        // Not "nothing was stored": the server may hold it.
        GravarLogErro(QStringLiteral("TfrmVendaBalcao: a resposta da gravação da venda %1 se perdeu: ").arg(VendaEmDuvida()) +
                      MensagemDe(e));
        Erro(QStringLiteral("A conexão com o servidor caiu enquanto a venda %1 era gravada: não se sabe ainda se ela foi "
                            "gravada. A venda continua na tela.\rNão a refaça: quando a conexão voltar, pressione F6 e o "
                            "sistema confere no servidor o que foi gravado antes de gravar qualquer coisa.")
                 .arg(VendaEmDuvida()));
        return;
      }
      const TDestinoCartoes cartoes = DesfazerCartoesVendaBalcao();
      const QString recusa = MensagemDaGravacao(MensagemDe(e));
      if (recusa == MensagemDe(e)) throw;
      Erro(ComCartoes(recusa, cartoes));
      return;
    } catch (...) {
      desfazer();
      DesfazerCartoesVendaBalcao();
      throw;
    }
    // Another station sold on the customer's account meanwhile, past his
    // limit: stored again once the customer-credit release is given.
    if (impasse || !pre.HasError || !fVenda->LimiteUltrapassado()) break;
    desfazer();
    if (!fVenda->LiberarLimite(windowTitle())) break;
  }
  if (impasse || pre.HasError) {
    desfazer();
    const TDestinoCartoes cartoes = DesfazerCartoesVendaBalcao();
    Erro(impasse ? ComCartoes(cartoes == TDestinoCartoes::Guardados ? kVendaNaoGravadaCartaoPendente : kVendaNaoGravada,
                              cartoes)
                 : ComCartoes(MensagemDaGravacao(pre.Mensage), cartoes));
    return;
  }
  const bool parcial = fVenda->PagamentoParcial();
  if (parcial) fTipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;
  // The row is stored now: finishing the same sale again (a CF-e that
  // failed) updates it instead of storing another.
  if (!parcial) fVenda->GetVendaBlo()->SetNewVenda(false);

  // 18. The document.
  const TTipoEmissaoDocumento tipo = fTipoEmissao;
  switch (tipo) {
    case TTipoEmissaoDocumento::dNaoFiscal:
      LiberarQmc();
      Commit();
      break;
    case TTipoEmissaoDocumento::NFe: break;
    case TTipoEmissaoDocumento::NFCe:
      LiberarQmc();
      Commit();
      if (!EmitirNFCe(*emissor, tefUsado)) return;
      break;
    case TTipoEmissaoDocumento::CFe:
      if (!EmitirCFe()) {
        // The sale is finished again by the next F6, paid again: the cards
        // of this try never count for it.
        if (const TDestinoCartoes cartoes = DesfazerCartoesVendaBalcao(); cartoes != TDestinoCartoes::Nenhum)
          Aviso(TextoDestinoCartoes(cartoes));
        return;
      }
      break;
    case TTipoEmissaoDocumento::CF: EmitirCF(); break;
  }

  // 19. Printing.  Asked for ("Sim") with no receipt printer chosen, the
  // cashier is told where to choose one instead of seeing nothing come out.
  if (imprimir && perguntado && (tipo == TTipoEmissaoDocumento::dNaoFiscal || tipo == TTipoEmissaoDocumento::NFCe) &&
      !ImpressaoMini::TemMiniImpressora())
    Mensagem(QStringLiteral("O comprovante não foi impresso: nenhuma mini-impressora foi escolhida nesta estação.\r"
                            "Escolha a impressora em Configurações, aba \"MINI-IMPRESSORA\"."),
             windowTitle(), MB::OK | MB::ICONINFORMATION);
  else if (imprimir && !ecf)
    MostrarStatus(kTituloImpressora, QStringLiteral("Imprimindo Venda..."));
  switch (tipo) {
    case TTipoEmissaoDocumento::dNaoFiscal:
      if (imprimir) fVenda->Imprimir();
      ImprimirComprovantesTEFVendaBalcao(*fVenda, tefUsado);
      break;
    case TTipoEmissaoDocumento::NFCe:
      if (imprimir) emissor->Imprimir();
      ImprimirComprovantesTEFVendaBalcao(*fVenda, tefUsado);
      break;
    case TTipoEmissaoDocumento::CFe:
      if (imprimir && SATGlobal) SATGlobal->ImprimirCFe(QString());
      ImprimirComprovantesTEFVendaBalcao(*fVenda, tefUsado);
      break;
    case TTipoEmissaoDocumento::NFe:
    case TTipoEmissaoDocumento::CF: break;
  }

  // 20-21. Promissory notes, then the next sale.
  if (ConsultasVendaBalcao::ConfigLogica(fConector, QStringLiteral("vendas"), QStringLiteral("habilitarPromissoria"),
                                         false))
    fVenda->ImprimirPromissoriaECF();
  FecharStatus();
  configuracoes.reset();  // the next sale reads its own
  fTipoEmissao = DocumentoConfigurado();
  NovaVenda();
  if (AutoFechar) Sair();
}

void TfrmVendaBalcao::DesfazerPreFinalizar(const TVenda::TPontoGravacao& ponto) {
  // Whatever PreFinalizar wrote is undone; the builders forget the rows they
  // had stored, and a new sale its id (which the server may hand out again)
  // and the stored one its save mark, so that the next try writes
  // everything again.
  if (fConector.isOpen()) fConector.rollback();
  fVenda->VoltarAoPonto(ponto);
}

bool TfrmVendaBalcao::EmitirNFCe(IEmissorNFe& emissor, bool tefUsado) {
  std::unique_ptr<IRaizXML> raiz = CriarRaizXML(fConector, emissor);
  raiz->SetMovimentacao(fVenda->GetIdMovimentacao());
  QString erro;
  if (!raiz->Salvar()) {
    // The document could not be built: it stays pending, never printed blind.
    erro = QStringLiteral("Não foi possível gerar o XML da NFC-e.");
    if (!raiz->Mensagem().isEmpty()) erro += QLatin1Char('\r') + raiz->Mensagem();
  } else {
    TReturnBoolean r = emissor.LerArquivoXML(raiz->FileName());
    if (r.HasError) {
      erro = r.Mensage;
    } else if (QString regras; !emissor.ValidarRegrasdeNegocios(regras)) {
      erro = regras;
    } else {
      r = emissor.Enviar(1, false, true);
      if (r.HasError && emissor.DuplicidadeNFe()) r = emissor.VerificarNFe();
      if (r.HasError) erro = r.Mensage;
    }
  }
  if (erro.isEmpty()) {
    emissor.GravarXML(QString());
    // The note is authorised: only the movement's issue (and its stock) is
    // written again after a deadlock, never the note sent again.
    const bool impasse = RepetirAposImpasse(
        fConector, kTentativasTransacao,
        [&] {
          fVenda->GetMovimentancaoBlo()->Finalizar(fVenda->GetIdMovimentacao());
          Commit();
          return true;
        },
        nullptr);
    if (impasse)
      Aviso(QStringLiteral("A NFC-e foi autorizada, mas a saída do estoque não foi gravada: outro caixa gravava os "
                           "mesmos produtos no mesmo instante.\r") +
            kPendente);
    const QString email = fVenda->GetMovimentancaoBlo()->Registro().Emial;
    if (!email.isEmpty()) emissor.EnviarEmail(email);
    return true;
  }

  // The failure path: cancel the sale, or leave the NFC-e pending.
  if (IdQmc == 0 && !tefUsado) {
    if (Mensagem(QStringLiteral("Ocorreu um erro ao emitir NFCe\r") + erro + QStringLiteral("\rDeseja cancelar a operação?"),
                 windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES) {
      // A document posted without an answer may be authorised: the sale is
      // cancelled only once the authority says what it holds (an authorised
      // one cancelled by event), and keeps its number and key.
      // What the cancel needs is checked before the authority is asked to
      // cancel anything.
      QString impedimento;
      try {
        fVenda->ConferirCancelamento();
      } catch (const std::exception& e) {
        impedimento = QStringLiteral("A venda não foi cancelada.\r") + MensagemDe(e);
      }
      if (impedimento.isEmpty() && emissor.EnviadaSemResposta()) impedimento = CancelarNFCeSemResposta(emissor);
      if (impedimento.isEmpty()) {
        Commit();  // what the emitter recorded stays, whatever the cancel below does
        try {
          fVenda->CancelarVenda();
          Commit();
          const QString aviso = fVenda->AvisoCancelamento();
          NovaVenda();
          if (!aviso.isEmpty()) Aviso(aviso);
          return false;
        } catch (const std::exception& e) {
          impedimento = QStringLiteral("A venda não foi cancelada: nada foi alterado.\r") + MensagemDe(e);
        }
      }
      Aviso(impedimento + QLatin1Char('\r') + kPendente);
      ImprimirComprovantesTEFVendaBalcao(*fVenda, tefUsado);
      Commit();
      NovaVenda();
      return false;
    }
    Aviso(kPendente);
  } else {
    Aviso(QStringLiteral("Ocorreu um erro ao emitir NFCe\r") + erro + QLatin1Char('\r') + kPendente);
  }
  ImprimirComprovantesTEFVendaBalcao(*fVenda, tefUsado);
  Commit();
  NovaVenda();
  return false;
}

QString TfrmVendaBalcao::CancelarNFCeSemResposta(IEmissorNFe& emissor) {
  const TReturnBoolean situacao = emissor.VerificarNFe();
  // Authorised at the authority: cancelled by event, which needs only the
  // key and its protocol; the note is stored only when the query took the
  // document the authority holds (no error).
  if (situacao.Value) {
    const TReturnInteger cancelamento =
        emissor.CancelarNFe(QStringLiteral("Venda cancelada no caixa apos falha na resposta da emissao"));
    if (cancelamento.HasError)
      return QStringLiteral("A NFC-e foi autorizada pela SEFAZ, mas o cancelamento não foi aceito (%1 - %2): a venda "
                            "não foi cancelada.")
          .arg(cancelamento.Value)
          .arg(cancelamento.Mensage);
    if (!situacao.HasError) emissor.GravarXML(QString());
    emissor.GravarEvento(TTipoEventoNFe::teCancelamento, QString());
    return QString();
  }
  // Not at the authority (217): nothing to cancel there.
  if (!emissor.EnviadaSemResposta()) return QString();
  return QStringLiteral("Não foi possível confirmar na SEFAZ a situação da NFC-e enviada sem resposta: a venda não foi "
                        "cancelada.\r") +
         situacao.Mensage;
}

bool TfrmVendaBalcao::EmitirCFe() {
  MostrarStatus(fEquipamentoSAT == 2 ? QStringLiteral("Status do componente Integrador")
                                     : QStringLiteral("Status do componente SAT/MFe"),
                QStringLiteral("Emitindo CF-e..."));
  TSATDto& dados = *fVenda->GetSAT();
  const std::int64_t idVenda = fVenda->GetDados()->IdVenda;
  const QString conteudo = ConteudoDoCFeDaVenda(dados);
  if (fCFeNaoGravado && fCFeNaoGravado->IdVenda == idVenda) {
    // The coupon was issued on an earlier try whose sale was not stored:
    // the sale is stored with it, and the SAT is not asked again.
    if (fCFeNaoGravado->Conteudo != conteudo) {
      Erro(QStringLiteral("O CF-e %1 já foi emitido para esta venda, com outros itens ou valores, e a venda não foi "
                          "gravada.\rDeixe a venda como estava quando o CF-e foi emitido e finalize-a de novo: nenhum "
                          "outro CF-e é emitido para ela.")
               .arg(fCFeNaoGravado->NumCFe));
      return false;
    }
    dados.NumCFe = fCFeNaoGravado->NumCFe;
    dados.Chave = fCFeNaoGravado->Chave;
    dados.NumSerie = fCFeNaoGravado->NumSerie;
    dados.Data = fCFeNaoGravado->Data;
    dados.Hora = fCFeNaoGravado->Hora;
  } else {
    fCFeNaoGravado.reset();
    if (!SATGlobal || !SATGlobal->EnviarVenda(dados)) {
      const TResposta resposta = SATGlobal ? SATGlobal->GetResposta() : TResposta();
      Erro(QStringLiteral("Erro ao Emitir CFe\r") + QString::number(resposta.CodigoDeRetorno) + QStringLiteral(" - ") +
           resposta.MensagemRetorno);
      return false;
    }
    if (dados.NumCFe == 0 || dados.Chave.isEmpty()) {
      Erro(QStringLiteral("Erro ao Emitir CFe\rDados do CFe inválido."));
      return false;
    }
    fCFeNaoGravado = TCFeNaoGravado{idVenda, conteudo, dados.NumCFe, dados.Chave, dados.NumSerie, dados.Data, dados.Hora};
  }
  // The CF-e is issued: only the database's part is run again after a
  // deadlock, never the coupon sent again.
  const TVenda::TPontoGravacao ponto = fVenda->PontoGravacao();
  TReturnBoolean r;
  const bool impasse = RepetirAposImpasse(
      fConector, kTentativasTransacao,
      [&] {
        r = fVenda->Finalizar(TTipoEmissaoDocumento::CFe);
        if (r.HasError) return false;
        LiberarQmc();
        Commit();
        return true;
      },
      [&] { fVenda->VoltarAoPonto(ponto); });
  if (impasse) {
    fVenda->VoltarAoPonto(ponto);
    Erro(QStringLiteral("O CF-e %1 foi emitido, mas a venda não foi gravada: outro caixa gravava os mesmos produtos no "
                        "mesmo instante.").arg(dados.NumCFe) +
         kCFeGravadoDeNovo);
    return false;
  }
  if (r.HasError) {
    // Nothing of the refused store stays in the open transaction for a
    // later commit (a finished sale without its movement).
    if (fConector.isOpen()) fConector.rollback();
    fVenda->VoltarAoPonto(ponto);
    Erro(MensagemDaGravacao(r.Mensage) +
         QStringLiteral("\rO CF-e %1 foi emitido, mas a venda não foi gravada.").arg(dados.NumCFe) + kCFeGravadoDeNovo);
    return false;
  }
  fCFeNaoGravado.reset();
  FecharStatus();
  // The coupon stays as the SAT issued it; a moment far from this station's
  // clock is told, since one of the two clocks is wrong.
  const QDateTime doSAT(dados.Data, dados.Hora);
  const QDateTime agora = QDateTime::currentDateTime();
  if (doSAT.isValid() && std::llabs(doSAT.secsTo(agora)) > 3600) {
    const QString aviso =
        QStringLiteral("O SAT emitiu o CF-e %1 com data e hora de %2, mais de uma hora longe do relógio desta estação "
                       "(%3): o relógio do SAT (ou o desta estação) está errado. O cupom fica como o SAT o emitiu; "
                       "acerte o relógio errado.")
            .arg(dados.NumCFe)
            .arg(doSAT.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    GravarLogErro(aviso);
    Aviso(aviso);
  }
  return true;
}

void TfrmVendaBalcao::EmitirCF() {
  MostrarStatus(QStringLiteral("Status do componente ECF"), QStringLiteral("Emitindo CF..."));
  const TReturnBoolean r = PAFVendaBalcao().EmitirCupomVenda(*fVenda, fConector);
  Commit();
  if (r.HasError)
    Erro(r.Mensage);
  else if (!r.Mensage.isEmpty())
    Aviso(r.Mensage);
  FecharStatus();
}
