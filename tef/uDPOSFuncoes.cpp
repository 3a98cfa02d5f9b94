#include "tef/uDPOSFuncoes.h"

#include "core/UGetSerial.h"
#include "tef/uDLLDPOS.h"
#include "tef/uEsperaTEF.h"
#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The networks of the D-TEF client by their four-character code.
const char* const kRedesDPOS[] = {
    "0001=Cielo",
    "0002=D-TEF 5",
    "0003=Nexxera",
    "0004=CooperCard",
    "0005=Vida Link",
    "0006=Oboé",
    "0007=Redecard",
    "0008=PrevSaúde",
    "0009=Dacasa",
    "0010=Comunix",
    "0011=EDM",
    "0012=Paggo",
    "0013=IBI Gen",
    "0014=Credi-Shop",
    "0015=Sicredi",
    "0016=Credmais",
    "0017=Amex",
    "0018=Tecban",
    "0019=Validata",
    "0020=Ultragaz",
    "0021=Fan Card",
    "0022=GetNet",
    "0023=Banrisul",
    "0024=One Card",
    "0025=IBI",
    "0026=GetNet LAC",
    "0027=Banescard",
    "0028=Neus",
    "0029=Central Card",
    "0030=Orbitall",
    "0031=Aura",
    "0032=Hipercard",
    "0033=UseCred",
    "0034=ComproCard",
    "0035=Itaú",
    "0036=Bradesco",
    "0037=Serasa",
    "0038=Special Card",
    "0039=ACSP",
    "0040=Teledata",
    "0041=Tivit",
    "0042=CDL Rio",
    "0043=Bozano",
    "0044=Fininvest",
    "0045=Qualycard",
    "0046=Direção",
    "0047=Multicheque",
    "0048=Poupcard",
    "0049=Sorocred",
    "0050=Chq Cardápio",
    "0051=Vale Refeição",
    "0052=SPC Brasil",
    "0053=SPC Poa",
    "0054=Losango",
    "0055=Zogbi",
    "0056=SPC Londrina",
    "0057=ACC Card",
    "0058=PortalCard",
    "0059=Corres Bancário",
    "0060=Resomaq",
    "0061=Softway",
    "0062=Intellisys",
    "0063=Banpará",
    "0064=Evangélico",
    "0065=Vale Card",
    "0066=Worker Card",
    "0067=Banese",
    "0068=PamCard",
    "0069=Telenet",
    "0070=Private Direção",
    "0071=Senffnet",
    "0072=ChequePre",
    "0073=PBM ePharma",
    "0074=PBM GetNet",
    "0075=PBM SevenPDV",
    "0076=PBM Funcional",
    "0077=Sysdata",
    "0078=ACPR",
    "0079=Policard",
    "0080=Expansiva",
    "0081=Credsystem",
    "0082=SmartShop",
    "0083=TelecomNet",
    "0084=CrediAliment",
    "0085=CheckExpress",
    "0086=WAPPA",
    "0087=Simers",
    "0088=Aut Dir Crachá",
    "0089=UpSight",
    "0090=Tendência",
    "0091=Autorizador POS",
    "0092=Accor",
    "0093=Cartesys 94",
    "00RV=95 Comunix Visa",
    "0096=DMCard",
    "0097=3ia",
    "0098=FirstData",
    "0099=SMC",
    "0100=Febraban",
    "0101=Siga Cred",
    "0102=Guedes Card",
    "0103=BR Premmia",
    "0104=Trel",
    "0105=epay",
    "0106=ICI",
    "0107=Netpoints",
    "0108=Algorix",
    "0109=Borba Card",
    "0110=Givex",
    "0111=Elavon",
    "0112=OrgCard",
    "0113=CSU",
    "0114=ECX Card",
    "0115=Brasil Card",
    "0116=Nalin",
    "0117=Libercard",
    "0118=Smart.Net",
    "0119=Mettacard",
    "0120=Rodobens",
    "0121=Global Payments",
    "0122=Sollus",
    "0123=Now Prepay",
    "0126=Nutricash",
    "0127=Stone",
    "0128=Ecopag",
    "0129=Cabal",
    "0130=Tribanco",
    "0131=Biz",
    "0136=Sipag",
};

// A zero-filled buffer holding the text (cut to leave the ending zero).
QByteArray Buffer(int tamanho, const QString& texto = QString()) {
  QByteArray b(tamanho, '\0');
  const QByteArray t = TextoParaAnsi(texto).left(tamanho - 1);
  std::memcpy(b.data(), t.constData(), static_cast<std::size_t>(t.size()));
  return b;
}
QString TextoDe(const QByteArray& b) { return AnsiParaTexto(QByteArray(b.constData(), qstrnlen(b.constData(), b.size()))); }

// Loads the library for one operation and releases it in every case.
// A library that others could have written is refused with its reason.
// While a payment given up still waits on the library nothing else reaches
// it, and the library stays loaded until that call ends.
struct TSessaoDPOS {
  bool carregada;
  TSessaoDPOS() : carregada(Carregar()) {}
  static bool Carregar() {
    ExigirTEFLivre();
    QString motivo;
    const bool ok = CarregarDPOS(&motivo);
    if (!motivo.isEmpty()) throw Exception(motivo);
    return ok;
  }
  ~TSessaoDPOS() {
    if (!ChamadaTEFAbandonadaEmCurso()) DescarregarDPOS();
  }
};

QString CodigoOperacao(TTipoOperacao t) {
  switch (t) {
    case toAV: return QStringLiteral("AV");
    case toFA: return QStringLiteral("FA");
    case toFL: return QStringLiteral("FL");
    case toPA: return QStringLiteral("PC");
    case toPD: return QStringLiteral("PD");
  }
  return QString();
}

int BandeiraFiscal(int b) {
  switch (b) {
    case 1:
    case 2:
    case 3: return b;
    case 5: return 7;
    case 6: return 5;
    case 9: return 8;
    case 12: return 4;
    case 15: return 9;
    case 23: return 6;
    default: return 99;
  }
}

// What the receipt folder holds, file by file (size and the file system's
// times): a receipt is the payment's only when the payment's transaction
// wrote it, whatever the clocks say of a file written a moment before.
struct TEstadoComprovante {
  qint64 tamanho = -1;
  qint64 alterado = 0, metadados = 0;
  bool operator==(const TEstadoComprovante&) const = default;
};
TEstadoComprovante EstadoDoComprovante(const QFileInfo& f) {
  return {f.size(), f.lastModified().toMSecsSinceEpoch(), f.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()};
}
QHash<QString, TEstadoComprovante> EstadoDosComprovantes(const QString& pasta) {
  QHash<QString, TEstadoComprovante> r;
  const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden);
  for (const QFileInfo& f : arquivos) r.insert(f.fileName(), EstadoDoComprovante(f));
  return r;
}

[[noreturn]] void Relancar(const char* operacao, const std::exception& e) {
  throw Exception(Exception::Rethrown(QStringLiteral("TDPOS.") + QString::fromLatin1(operacao), e));
}

}  // namespace

TDPOS::TDPOS(const TConfiguracaoDPOS& Config)
    : fCaminhoCupom(Config.CaminhoCupom), fPDV(Config.PDV), fVivo(std::make_shared<bool>(true)) {
  for (const char* l : kRedesDPOS) TabelaRedesAut << QString::fromUtf8(l);
}

TDPOS::~TDPOS() = default;

bool TDPOS::Aprovada(int Codigo) {
  if (Codigo == 0) return true;
  // Neither approval nor refusal: it may have been done, so it is undone.
  GravarLogErro(QStringLiteral("TDPOS: resposta %1 do pagamento tomada como recusa.").arg(Codigo));
  fAprovacaoSolta = true;
  return false;
}

void TDPOS::VerificarRetorno(int Codigo) {
  if (Codigo == 11) throw Exception(QStringLiteral("Transação não efetuada."));
}

QString TDPOS::NomeRede(const QString& Codigo) const { return NomeDaTabela(TabelaRedesAut, Codigo); }

QString TDPOS::ArquivoCupom(const QString& Nome) const { return QDir(fCaminhoCupom).filePath(Nome); }

QString TDPOS::ArquivoDoControle(const QString& NumeroControle) const {
  return ArquivoCupom(NumeroControle.trimmed().rightJustified(6, QLatin1Char('0')) + QLatin1Char('.') +
                      CampoInteiro(fPDV, 3));
}

void TDPOS::DesfazerAprovacaoSolta() {
  for (int i = 0; i < fTransacoesEfetuadas->Count(); ++i)
    if (!fTransacoesEfetuadas->Items(i)->ImpressoCCD) return;
  nRetorno = ::FinalizaTransacao();
  if (nRetorno != 0) GravarLogErro(QStringLiteral("TDPOS: desfazer a aprovação recusada respondeu %1.").arg(nRetorno));
}

QString TDPOS::LerComprovante() {
  QFile f(ArquivoCupom(GetNumControle() + QLatin1Char('.') + CampoInteiro(fPDV, 3)));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return AnsiParaTexto(f.readAll());
}

bool TDPOS::InicializaDia() {
  try {
    TSessaoDPOS s;
    InicializaDPOS();
    return true;
  } catch (const std::exception& e) {
    Relancar("InicializaDia", e);
  }
}

bool TDPOS::FinalizaDia() {
  try {
    TSessaoDPOS s;
    FinalizaDPOS();
    return true;
  } catch (const std::exception& e) {
    Relancar("FinalizaDia", e);
  }
}

bool TDPOS::EfetuaTransacao(const TTransacao& Transacao) {
  TSessaoDPOS s;
  if (!s.carregada) return false;
  SetNumControle(QString());
  fAprovacaoSolta = false;
  // The receipt of this payment is a file the library writes from now on:
  // the folder as it was before the call tells which.
  const QHash<QString, TEstadoComprovante> antes = EstadoDosComprovantes(fCaminhoCupom);
  bool aprovado = false;
  switch (Transacao.Tipo) {
    case ttCredito: aprovado = TransacaoCredito(Transacao); break;
    case ttDebito: aprovado = TransacaoDebito(Transacao); break;
    case ttVoucher: aprovado = TransacaoVoucher(Transacao); break;
    case ttPrivateLabel: aprovado = false; break;
  }
  // An approval is the library's approval with a control number that this
  // sale has not had yet.
  const QString controle = GetNumControle().trimmed();
  if (aprovado && controle.isEmpty()) {
    GravarLogErro(QStringLiteral("TDPOS: aprovação sem número de controle recusada e desfeita."));
    aprovado = false;
    fAprovacaoSolta = true;
  }
  if (aprovado) {
    aprovado = !fTransacoesEfetuadas->TemControle(controle);
    if (!aprovado) {
      GravarLogErro(QStringLiteral("TDPOS: número de controle %1 repetido: a aprovação foi recusada.").arg(controle));
      fAprovacaoSolta = true;
    }
  }
  if (fAprovacaoSolta) DesfazerAprovacaoSolta();
  if (!aprovado) {
    SetNumControle(QString());
    return false;
  }
  GetDadosTransacao();
  QStringList via;
  const QFileInfo cupom(ArquivoDoControle(controle));
  const auto anterior = antes.constFind(cupom.fileName());
  if (cupom.exists() && (anterior == antes.constEnd() || !(*anterior == EstadoDoComprovante(cupom))))
    via = LinhasDeTexto(LerComprovante());
  else if (cupom.exists())
    GravarLogErro(QStringLiteral("TDPOS: o comprovante %1 é anterior ao pagamento e não foi usado.").arg(cupom.fileName()));
  RegistrarTransacao(Transacao, via, QStringList(), GetDesconto());
  return true;
}

bool TDPOS::TransacaoCredito(const TTransacao& t) {
  auto b = std::make_shared<std::vector<QByteArray>>(std::vector<QByteArray>{
      Buffer(100, CampoValor(12, 2, t.Valor)), Buffer(100, CampoInteiro(t.COO, 6)), Buffer(100),
      Buffer(3, CodigoOperacao(t.TipoOperacao)), Buffer(3, CampoInteiro(t.NumeroParcelas, 2)),
      Buffer(13, QStringLiteral("000000000000")), Buffer(13, CampoValor(12, 2, t.ValorTaxaServicos)),
      Buffer(2, QStringLiteral("N")), Buffer(160)});
  const std::optional<int> r = ChamarPagamento(t, b, [](std::vector<QByteArray>& v) {
    return TransacaoCartaoCreditoCompleta(v[0].data(), v[1].data(), v[2].data(), v[3].data(), v[4].data(),
                                          v[5].data(), v[6].data(), v[7].data(), v[8].data());
  });
  if (!r) return false;  // given up
  nRetorno = *r;
  VerificarRetorno(nRetorno);
  SetNumControle(TextoDe((*b)[2]));
  return Aprovada(nRetorno);
}

bool TDPOS::TransacaoDebito(const TTransacao& t) {
  // Operation to reserved: one block, each field followed by its zero byte.
  static constexpr int larguras[] = {2, 2, 2, 8, 12, 12, 1, 148};
  std::array<int, 8> deslocamentos{};
  int total = 0;
  for (int i = 0; i < 8; ++i) {
    deslocamentos[static_cast<std::size_t>(i)] = total;
    total += larguras[i] + 1;
  }
  QByteArray bloco(total, '\0');
  auto escrever = [deslocamentos](QByteArray& bl, int campo, const QString& texto) {
    const QByteArray b = TextoParaAnsi(texto).left(larguras[campo]);
    char* p = bl.data() + deslocamentos[static_cast<std::size_t>(campo)];
    std::memset(p, 0, static_cast<std::size_t>(larguras[campo] + 1));
    std::memcpy(p, b.constData(), static_cast<std::size_t>(b.size()));
  };
  escrever(bloco, 0, CodigoOperacao(t.TipoOperacao));
  escrever(bloco, 1, CampoInteiro(t.NumeroParcelas, 2));
  escrever(bloco, 4, QStringLiteral("000000000000"));
  escrever(bloco, 5, CampoValor(12, 2, t.ValorTaxaServicos));
  escrever(bloco, 6, QStringLiteral("N"));
  escrever(bloco, 7, QString());
  if (t.NumeroParcelas <= 0) return false;
  const QDate hoje = AgoraTEF().date();
  QStringList datas;
  for (int i = 1; i <= t.NumeroParcelas; ++i) {
    QString data = QStringLiteral("00000000");
    if (t.TipoOperacao == toPA)
      data = QDate(hoje.year(), hoje.month(), 1).addMonths(i).toString(QStringLiteral("ddMMyyyy"));
    else if (t.TipoOperacao == toPD)
      data = t.Data.date().toString(QStringLiteral("ddMMyyyy"));
    datas << data;
  }
  auto b = std::make_shared<std::vector<QByteArray>>(
      std::vector<QByteArray>{Buffer(100, CampoValor(12, 2, t.Valor)), Buffer(100, CampoInteiro(t.COO, 6)),
                              Buffer(100), bloco});
  // The call of each instalment until one is refused: its number, 0 when
  // every call was approved.
  auto recusada = std::make_shared<int>(0);
  const int n = t.NumeroParcelas;
  const std::optional<int> r = ChamarPagamento(t, b, [n, datas, deslocamentos, escrever, recusada](std::vector<QByteArray>& v) {
    int r = 0;
    for (int i = 1; i <= n; ++i) {
      escrever(v[3], 2, CampoInteiro(i, 2));
      escrever(v[3], 3, datas.at(i - 1));
      char* bl = v[3].data();
      r = TransacaoCartaoDebitoCompleta(v[0].data(), v[1].data(), v[2].data(), bl + deslocamentos[0],
                                        bl + deslocamentos[1], bl + deslocamentos[2], bl + deslocamentos[3],
                                        bl + deslocamentos[4], bl + deslocamentos[5], bl + deslocamentos[6],
                                        bl + deslocamentos[7]);
      if (r != 0) {
        *recusada = i;
        return r;
      }
    }
    return r;
  });
  if (!r) return false;  // given up
  nRetorno = *r;
  SetNumControle(TextoDe((*b)[2]));
  // Approved only when every call is: the calls approved before a refusal
  // are undone.
  if (nRetorno != 0) {
    if (*recusada > 1 || nRetorno != 11) fAprovacaoSolta = true;
    GravarLogErro(QStringLiteral("TDPOS: débito recusado na chamada %1 de %2 (código %3).")
                      .arg(*recusada)
                      .arg(t.NumeroParcelas)
                      .arg(nRetorno));
    return false;
  }
  return true;
}

bool TDPOS::TransacaoVoucher(const TTransacao& t) {
  auto b = std::make_shared<std::vector<QByteArray>>(std::vector<QByteArray>{
      Buffer(100, CampoValor(12, 2, t.Valor)), Buffer(100, CampoInteiro(t.COO, 6)), Buffer(100), Buffer(160)});
  const std::optional<int> r = ChamarPagamento(t, b, [](std::vector<QByteArray>& v) {
    return TransacaoCartaoVoucherCompleta(v[0].data(), v[1].data(), v[2].data(), v[3].data());
  });
  if (!r) return false;  // given up
  nRetorno = *r;
  VerificarRetorno(nRetorno);
  SetNumControle(TextoDe((*b)[2]));
  return Aprovada(nRetorno);
}

std::optional<int> TDPOS::ChamarPagamento(const TTransacao& t, const std::shared_ptr<std::vector<QByteArray>>& buffers,
                           std::function<int(std::vector<QByteArray>&)> chamada) {
  auto codigo = std::make_shared<std::atomic<int>>(11);
  auto desfeito = std::make_shared<std::atomic<bool>>(false);
  // Decided now: the library undoes every unconfirmed card together, so a
  // late approval is undone at once only when no other card waits.
  const bool desfazerSozinho = fTransacoesEfetuadas->Pendentes().empty() && !HaCartoesPendentesTEF();
  const QString chave = t.Chave.isEmpty() ? NovaChaveCartao() : t.Chave;
  std::weak_ptr<bool> vivo = fVivo;
  const bool fim = ChamarBibliotecaTEF(
      QStringLiteral("Aguardando a resposta do TEF (pagamento com cartão de R$ %1)...").arg(t.Valor.ToString(2)),
      [buffers, codigo, chamada = std::move(chamada)] { *codigo = chamada(*buffers); },
      [codigo, desfeito, desfazerSozinho] {
        // Given up: an approval that came after is undone while the library
        // is still loaded; then the library is released.
        if (*codigo != 11 && desfazerSozinho) *desfeito = ::FinalizaTransacao() == 0;
        DescarregarDPOS();
      },
      [this, vivo, chave, buffers, codigo, desfeito] {
        if (vivo.expired()) return;
        ResolverAbandonado(chave, *codigo, *desfeito, TextoDe((*buffers)[2]).trimmed());
      });
  if (fim) return *codigo;
  // Noted at once: a station killed before the library answers undoes it
  // at its next start, with words.
  RegistrarAbandonado(t, chave);
  GravarLogErro(QStringLiteral("TDPOS: pagamento de R$ %1 abandonado sem resposta do TEF.").arg(t.Valor.ToString(2)));
  Mensagem(QStringLiteral("O TEF não respondeu e o pagamento com cartão de R$ %1 foi abandonado: ele não vale para "
                          "esta venda. Se o TEF aprovar o cartão depois, o pagamento é desfeito e você é avisado.")
               .arg(t.Valor.ToString(2)),
           QStringLiteral("TEF"), MB::OK | MB::ICONWARNING);
  return std::nullopt;
}

void TDPOS::ResolverAbandonado(const QString& Chave, int Codigo, bool Desfeito, const QString& Controle) {
  TListaTransacoesEfetuadas pendentes;
  LerCartoesPendentesTEF(pendentes);
  TTransacaoEfetuada* entrada = nullptr;
  TListaTransacoesEfetuadas* lista = nullptr;
  for (TListaTransacoesEfetuadas* l : {fTransacoesEfetuadas.get(), &pendentes})
    for (int i = 0; i < l->Count() && !entrada; ++i)
      if (l->Items(i)->Abandonado && l->Items(i)->Chave == Chave) {
        entrada = l->Items(i);
        lista = l;
      }
  const QString valor = entrada ? entrada->ValorOperacao.ToString(2) : QString();
  const bool aprovado = Codigo != 11;
  QString texto;
  if (!aprovado || Desfeito) {
    texto = aprovado ? QStringLiteral("O TEF aprovou depois da desistência o pagamento com cartão de R$ %1 (controle "
                                      "%2): ele foi desfeito, nada foi cobrado no cartão.")
                           .arg(valor, Controle)
                     : QStringLiteral("O TEF respondeu depois da desistência: o pagamento com cartão de R$ %1 não foi "
                                      "aprovado, nada foi cobrado no cartão.")
                           .arg(valor);
    if (entrada) {
      // Settled: out of its list.
      TListaTransacoesEfetuadas resto;
      resto.SetArquivoDeDados(lista->ArquivoDeDados());
      for (int i = 0; i < lista->Count(); ++i)
        if (lista->Items(i) != entrada) resto.Add(std::make_unique<TTransacaoEfetuada>(*lista->Items(i)));
      lista->Clear();
      for (int i = 0; i < resto.Count(); ++i) lista->Add(std::make_unique<TTransacaoEfetuada>(*resto.Items(i)));
      if (lista->Count() > 0)
        lista->GravarArquivo();
      else
        lista->ApagaArquivo();
    }
  } else {
    // Approved and not undone yet (another card waits with it): it pays no
    // sale and goes with the undo of the sale's end or of the next start.
    texto = QStringLiteral("O TEF aprovou depois da desistência o pagamento com cartão de R$ %1 (controle %2): ele "
                           "não vale para a venda e é desfeito ao terminar a venda (ou ao iniciar o sistema).")
                .arg(valor, Controle);
    if (entrada) {
      entrada->NumeroControle = Controle;
      lista->GravarArquivo();
    }
  }
  GravarLogErro(QStringLiteral("TDPOS: ") + texto);
  Mensagem(texto, QStringLiteral("TEF"), MB::OK | MB::ICONINFORMATION);
}

void TDPOS::GetDadosTransacao() {
  try {
    // A library without the log leaves the card data of the previous payment.
    if (!TemObtemLogUltimaTransacao()) return;
    QByteArray log = Buffer(267);
    ObtemLogUltimaTransacao(log.data());
    const QString normal = TextoDe(log);
    sUltimosQuatroDigitos = normal.mid(73, 4).trimmed();
    sDataExpiracao = normal.mid(98, 4).trimmed();
    sNumeroAutorizacao = normal.mid(166, 6).trimmed();
    sInstituicaoFinanceira = NomeRede(normal.mid(251, 4).trimmed().rightJustified(4, QLatin1Char('0')));
    log = Buffer(267, QStringLiteral("LOGESTENDIDO"));
    ObtemLogUltimaTransacao(log.data());
    const QString estendido = TextoDe(log);
    bool ok = false;
    const qint64 centavos = estendido.mid(50, 12).trimmed().toLongLong(&ok);
    vDesconto = ok ? Currency::FromRaw(centavos * 100) : Currency();
    nBandeira = estendido.mid(74, 4).trimmed().toInt();
    sCnpj = estendido.mid(119, 14).trimmed();
    sDonoCartao = estendido.mid(169, 32).trimmed();
    sBinCartao.clear();
  } catch (const std::exception& e) {
    Relancar("GetDadosTransacao", e);
  }
}

bool TDPOS::Confirmacao(TTipoTransacao Tipo, const QString& NumeroControle) {
  try {
    TSessaoDPOS s;
    QByteArray controle = Buffer(100, CampoTexto(NumeroControle, 6));
    switch (Tipo) {
      case ttCredito: nRetorno = ConfirmaCartaoCredito(controle.data()); break;
      case ttDebito: nRetorno = ConfirmaCartaoDebito(controle.data()); break;
      case ttVoucher: nRetorno = ConfirmaCartaoVoucher(controle.data()); break;
      case ttPrivateLabel: return false;
    }
    VerificarRetorno(nRetorno);
    // Settled: its receipt file goes, so it is never taken for another's.
    if (nRetorno == 0) QFile::remove(ArquivoDoControle(NumeroControle));
    return nRetorno == 0;
  } catch (const std::exception& e) {
    Relancar("Confirmacao", e);
  }
}

bool TDPOS::FinalizaTransacao() {
  try {
    TSessaoDPOS s;
    nRetorno = ::FinalizaTransacao();
    VerificarRetorno(nRetorno);
    if (nRetorno == 0)
      for (int i = 0; i < fTransacoesEfetuadas->Count(); ++i)
        if (!fTransacoesEfetuadas->Items(i)->ImpressoCCD)
          QFile::remove(ArquivoDoControle(fTransacoesEfetuadas->Items(i)->NumeroControle));
    return nRetorno == 0;
  } catch (const std::exception& e) {
    Relancar("FinalizaTransacao", e);
  }
}

bool TDPOS::CancelamentoPagamento(const QString& NumeroControle) {
  try {
    TSessaoDPOS s;
    QByteArray controle = Buffer(100, CampoTexto(NumeroControle, 6));
    nRetorno = TransacaoCancelamentoPagamento(controle.data());
    if (nRetorno == 0) {
      nRetorno = ConfirmaCartao(controle.data());
      SetNumControle(TextoDe(controle));
    }
    VerificarRetorno(nRetorno);
    if (nRetorno != 0) return false;
    TipoImpressao = tiCancelamento;
    return true;
  } catch (const std::exception& e) {
    Relancar("CancelamentoPagamento", e);
  }
}

bool TDPOS::ChamarComControle(const char* Operacao, int (*Funcao)(char*), const QString& NumeroControle) {
  try {
    TSessaoDPOS s;
    QByteArray controle = Buffer(100, CampoTexto(NumeroControle, 6));
    nRetorno = Funcao(controle.data());
    VerificarRetorno(nRetorno);
    return true;
  } catch (const std::exception& e) {
    Relancar(Operacao, e);
  }
}

bool TDPOS::ConsultaParcelas(const QString& NumeroControle) {
  return ChamarComControle("ConsultaParcelas", &::TransacaoConsultaParcelas, NumeroControle);
}

bool TDPOS::TransacaoResumoVendas(const QString& NumeroControle) {
  return ChamarComControle("TransacaoResumoVendas", &::TransacaoResumoVendas, NumeroControle);
}

bool TDPOS::ReimpressaoCupom() {
  try {
    TSessaoDPOS s;
    QFile::remove(ArquivoCupom(QStringLiteral("ULTIMO.PRN")));
    nRetorno = TransacaoReimpressaoCupom();
    VerificarRetorno(nRetorno);
    TipoImpressao = tiReimpressao;
    return true;
  } catch (const std::exception& e) {
    Relancar("ReimpressaoCupom", e);
  }
}

bool TDPOS::IdentificacaoAutomacaoComercial(const QString& NomeAutomacao, const QString& VersaoAutomacao) {
  try {
    TSessaoDPOS s;
    QByteArray nome = Buffer(40, CampoTexto(NomeAutomacao, 20)), versao = Buffer(40, CampoTexto(VersaoAutomacao, 20)),
               reservado = Buffer(160, QStringLiteral("1"));
    nRetorno = ::IdentificacaoAutomacaoComercial(nome.data(), versao.data(), reservado.data());
    VerificarRetorno(nRetorno);
    return nRetorno == 0;
  } catch (const std::exception& e) {
    Relancar("IdentificacaoAutomacaoComercial", e);
  }
}

bool TDPOS::TransacaoResgatePremio(int COO, const QString& NumeroControle) {
  try {
    TSessaoDPOS s;
    QByteArray cupom = Buffer(100, CampoInteiro(COO, 6)), controle = Buffer(100, CampoTexto(NumeroControle, 6));
    nRetorno = ::TransacaoResgatePremio(cupom.data(), controle.data());
    VerificarRetorno(nRetorno);
    return nRetorno == 0;
  } catch (const std::exception& e) {
    Relancar("TransacaoResgatePremio", e);
  }
}

QStringList TDPOS::GetImpressao(const QString& NumeroControle) {
  QString nome;
  switch (TipoImpressao) {
    case tiVenda:
      // The receipt read from the answer of that payment, kept with it.
      for (int i = 0; i < fTransacoesEfetuadas->Count(); ++i)
        if (fTransacoesEfetuadas->Items(i)->NumeroControle.trimmed().rightJustified(6, QLatin1Char('0')) ==
            NumeroControle.trimmed().rightJustified(6, QLatin1Char('0')))
          return fTransacoesEfetuadas->Items(i)->Comprovante1Via;
      return {};
    case tiReimpressao: nome = QStringLiteral("ULTIMO.PRN"); break;
    case tiCancelamento: nome = GetNumControle() + QLatin1Char('.') + CampoInteiro(fPDV, 3); break;
  }
  QFile f(ArquivoCupom(nome));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return LinhasDeTexto(AnsiParaTexto(f.readAll()));
}

TDadosNFCe TDPOS::GetDadosNFCe() {
  TDadosNFCe d;
  try {
    d.CNPJ = sCnpj;
    d.Bandeira = nBandeira;
    d.NumeroAutorizacao = sNumeroAutorizacao;
    d.BinCartao = sBinCartao;
    d.InstituicaoFinanceira = sInstituicaoFinanceira;
    d.DonoCartao = sDonoCartao;
    d.DataExpiracao = sDataExpiracao;
    d.UltimosQuatroDigitos = sUltimosQuatroDigitos;
    CompletarDadosNFCe(d);
  } catch (const std::exception& e) {
    Relancar("GetDadosNFCe", e);
  }
  d.Bandeira = BandeiraFiscal(d.Bandeira);
  return d;
}
