// The EscECF driver: activation, the maker's switches, register queries, the
// file of the last answers and the readers.
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"

#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

int InteiroEscECF(const QByteArray& Texto, int Padrao) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  return ok ? v : Padrao;
}

double ValorEscECF(const QByteArray& Texto) { return TextoParaFloatDef(QString::fromLatin1(Texto), 0) / 100.0; }

}  // namespace

TVURaDOREscECF::TVURaDOREscECF(TVURaDORComponente* AOwner)
    : TVURaDORClass(AOwner), fsEscECFProtocolo(std::make_unique<TVURaDOREscECFProtocolo>(this)) {
  if (Device()) Device()->SetHandShake(hsDTR_DSR);
  PaginaDeCodigo = 1252;
  fpModeloStr = QStringLiteral("EscECF");
  fpColunas = 48;
  fpMFD = true;
  fpTermica = true;
  fpIdentificaConsumidorRodape = true;
}

TVURaDOREscECF::~TVURaDOREscECF() = default;

QDateTime TVURaDOREscECF::Agora() const { return Relogio ? Relogio() : QDateTime::currentDateTimeUtc(); }

bool TVURaDOREscECF::IsBematech() const { return fsMarcaECF.toUpper().contains(QLatin1String("BEMATECH")); }
bool TVURaDOREscECF::IsDaruma() const { return fsMarcaECF.toUpper().contains(QLatin1String("DARUMA")); }
bool TVURaDOREscECF::IsEpson() const { return fsMarcaECF.toUpper().contains(QLatin1String("EPSON")); }

QString TVURaDOREscECF::ModeloStr() {
  return fsMarcaECF.trimmed().isEmpty() ? TVURaDORClass::ModeloStr() : fsMarcaECF;
}

void TVURaDOREscECF::Enviar() { EnviaComando(QByteArray()); }

void TVURaDOREscECF::Ativar() {
  fsNumVersao.clear();
  fsVersaoEscECF.clear();
  fsPAF.clear();
  fsNumECF.clear();
  fsNumCRO.clear();
  fsNumLoja.clear();
  fsMarcaECF.clear();
  fsModeloECF.clear();
  fsDeviceParams.clear();
  fsDataHoraSB = QDateTime();
  fpMFD = true;
  fpTermica = true;
  fpColunas = 48;
  fpNumMaxLinhasRodape = 8;
  const bool biblioteca = Device() && Device()->IsDLLPort();
  if (biblioteca != (dynamic_cast<TVURaDOREscECFProtocoloEpsonDLL*>(fsEscECFProtocolo.get()) != nullptr)) {
    if (biblioteca)
      fsEscECFProtocolo = std::make_unique<TVURaDOREscECFProtocoloEpsonDLL>(this);
    else
      fsEscECFProtocolo = std::make_unique<TVURaDOREscECFProtocolo>(this);
  }
  fpAtivo = false;
  fsEscECFProtocolo->Ativar();
  try {
    const QByteArray id = RetornaInfoECF(QStringLiteral("15|0"));
    if (id.isEmpty())
      throw EVURaDORNaoInicializado(TextoNativo(QStringLiteral("Erro inicializando a impressora ") + ModeloStr()));
    const TVURaDOREscECFResposta& r = fsEscECFResposta;
    fsMarcaECF = QString::fromLatin1(r.Param(0)).trimmed();
    fsModeloECF = QString::fromLatin1(r.Param(1)).trimmed();
    fsNumECF = QString::fromLatin1(r.Param(4)).trimmed();
    SetDecimaisPreco(std::min(3, InteiroEscECF(r.Param(11), 2)));
    SetDecimaisQtd(std::min(3, InteiroEscECF(r.Param(12), 3)));
    fsNumVersao = QString::fromLatin1(r.Param(13)).trimmed();
    fsVersaoEscECF = QString::fromLatin1(r.Param(19)).trimmed();
    fsArqMemoria = !fsNomeArqMemoria.isEmpty()
                       ? fsNomeArqMemoria
                       : QDir(PastaDoPrograma()).filePath(QStringLiteral("VURaDOREscECF") + CompletarZeros(fsNumECF, 3) +
                                                         QStringLiteral(".txt"));
    if (IsBematech()) {
      if (MaxLinhasBuffer == 0) MaxLinhasBuffer = 5;
      if (CompararVersoes(fsNumVersao, QStringLiteral("01.00.02"), QLatin1Char('.')) >= 0) fpNumMaxLinhasRodape = 20;
    } else if (IsEpson()) {
      PaginaDeCodigo = 850;
      fpColunas = 57;
    } else if (IsDaruma()) {
      ControlePorta = false;
    }
    LeRespostasMemoria();
  } catch (...) {
    try {
      fsEscECFProtocolo->Desativar();
    } catch (...) {
    }
    throw;
  }
}

QByteArray TVURaDOREscECF::RetornaInfoECF(const QString& Registrador) {
  QString reg = Registrador;
  if (!reg.contains(QLatin1Char('|'))) reg += QStringLiteral("|0");
  Comando(26);
  fsEscECFComando.AddParamString(reg.toLatin1());
  Enviar();
  QByteArray r = fsEscECFResposta.BRS;
  while (r.endsWith('|')) r.chop(1);
  return r;
}

QString TVURaDOREscECF::Campo(const QString& Registrador, int n) {
  RetornaInfoECF(Registrador);
  return QString::fromLatin1(fsEscECFResposta.Param(n));
}

double TVURaDOREscECF::Valor(const QString& Registrador) {
  RetornaInfoECF(Registrador);
  return ValorEscECF(fsEscECFResposta.Param(1));
}

double TVURaDOREscECF::TotalNaoTributados(const QString& Tipo) {
  LerTotaisTotalizadoresNaoTributados();
  return SomaTotalizadorNaoTributadoIndice(Tipo);
}

// ---- The file of the last answers ----

void TVURaDOREscECF::SalvaRespostasMemoria(bool RelerVendaBruta) {
  if (RelerVendaBruta || !fsRespostasComando.FieldExists(QStringLiteral("VendaBruta"))) {
    try {
      fsRespostasComando.AddField(QStringLiteral("VendaBruta"), FloatParaTextoInteiro(VendaBruta(), 2));
    } catch (const std::exception&) {
    }
  }
  if (fsArqMemoria.isEmpty()) return;
  // Written whole or not at all: a crash never leaves half a file.
  fsRespostasComando.SaveToFile(fsArqMemoria);
}

void TVURaDOREscECF::LeRespostasMemoria() {
  fsRespostasComando.Clear();
  if (fsArqMemoria.isEmpty() || !QFile::exists(fsArqMemoria)) return;
  try {
    fsRespostasComando.LoadFromFile(fsArqMemoria);
    const DIVOvUroravurur* vb = fsRespostasComando.FindFieldByName(QStringLiteral("VendaBruta"));
    if (!vb || FloatParaTextoInteiro(VendaBruta(), 2) != vb->AsString().trimmed()) fsRespostasComando.Clear();
  } catch (const std::exception&) {
    fsRespostasComando.Clear();
  }
}

double TVURaDOREscECF::Memoria(const char* Nome) {
  const DIVOvUroravurur* f = fsRespostasComando.FindFieldByName(QLatin1String(Nome));
  return f ? f->AsFloat() : 0;
}

void TVURaDOREscECF::GuardaCampos(std::initializer_list<const char*> Nomes, bool Limpar) {
  if (Limpar) fsRespostasComando.Clear();
  if (fsEscECFResposta.Params().size() < int(Nomes.size())) return;
  int i = 0;
  for (const char* nome : Nomes) {
    if (nome && *nome) fsRespostasComando.AddField(QLatin1String(nome), QString::fromLatin1(fsEscECFResposta.Param(i)));
    ++i;
  }
}

// ---- State ----

TVURaDOREstado TVURaDOREscECF::Estado() {
  fpEstado = estNaoInicializada;
  if (!Ativo()) return fpEstado;
  fpEstado = estDesconhecido;
  const int e = InteiroEscECF(RetornaInfoECF(QStringLiteral("16|5")), -1);
  if (e == 0)
    fpEstado = estLivre;
  else if (e == 10)
    fpEstado = estVenda;
  else if ((e >= 11 && e <= 13) || (e >= 21 && e <= 23))
    fpEstado = estPagamento;
  else if (e == 20)
    fpEstado = estNaoFiscal;
  else if (e >= 30 && e <= 32)
    fpEstado = estRelatorio;
  if (IsDaruma() && fpEstado == estLivre) {
    const int fab = fsEscECFResposta.RET().Fabricante;
    if (TestarBit(fab, 4)) {
      fpEstado = estBloqueada;
      return fpEstado;
    }
    if (TestarBit(fab, 5)) {
      fpEstado = estRequerZ;
      return fpEstado;
    }
  }
  if (fpEstado == estVenda && fsEmPagamento) fpEstado = estPagamento;
  if ((fpEstado == estDesconhecido || fpEstado == estLivre) &&
      InteiroEscECF(RetornaInfoECF(QStringLiteral("16|4")), 0) == 3)
    fpEstado = estBloqueada;
  if (fpEstado == estLivre || fpEstado == estBloqueada) {
    RetornaInfoECF(QStringLiteral("8"));
    const int x = InteiroEscECF(fsEscECFResposta.Param(1), 0);
    if (x == 2) {
      fpEstado = estRequerZ;
      if (IsBematech()) {
        RetornaInfoECF(QStringLiteral("99|10"));
        if (TestarBit(InteiroEscECF(fsEscECFResposta.Param(0), 0), 3)) fpEstado = estBloqueada;
      }
    } else if (fpEstado == estBloqueada && x == 0 && IsEpson()) {
      RetornaInfoECF(QStringLiteral("99|21"));
      if (fsEscECFResposta.Params().size() > 11 && fsEscECFResposta.Param(11) == "S") fpEstado = estRequerZ;
    } else if (fpEstado == estBloqueada && (x == 0 || x == 1)) {
      fpEstado = estLivre;
    }
  }
  return fpEstado;
}

// ---- Readers ----

QDateTime TVURaDOREscECF::DataHora() {
  const QString r = Resultado(QStringLiteral("9"));
  const QDate d(r.mid(4, 4).toInt(), r.mid(2, 2).toInt(), r.mid(0, 2).toInt());
  const QTime t(r.mid(8, 2).toInt(), r.mid(10, 2).toInt(), r.mid(12, 2).toInt());
  return QDateTime(d, t);
}

bool TVURaDOREscECF::HorarioVerao() { return Resultado(QStringLiteral("9")).right(1).toUpper() == QLatin1String("V"); }

QString TVURaDOREscECF::NumCupom() {
  QString r;
  for (int i = 0; i < 5 && r.isEmpty(); ++i) {
    RetornaInfoECF(QStringLiteral("1|1"));
    if (fsEscECFResposta.Params().size() > 1 && fsEscECFResposta.Param(0) == "1")
      r = QString::fromLatin1(fsEscECFResposta.Param(1));
  }
  return r;
}

QString TVURaDOREscECF::NumLoja() {
  if (fsNumLoja.trimmed().isEmpty()) {
    if (IsBematech())
      fsNumLoja = Campo(QStringLiteral("99|5"), 1);
    else if (IsEpson())
      fsNumLoja = Campo(QStringLiteral("99|15"), 9);
    else if (IsDaruma())
      fsNumLoja = Resultado(QStringLiteral("200|129"));
  }
  return fsNumLoja;
}

QString TVURaDOREscECF::NumCRO() {
  if (fsNumCRO.trimmed().isEmpty()) fsNumCRO = Campo(QStringLiteral("1|3"), 1);
  return fsNumCRO;
}

QDateTime TVURaDOREscECF::DataMovimento() {
  const QString d = Campo(QStringLiteral("8"), 0);
  const QDate data = QDate::fromString(d.left(8), QStringLiteral("ddMMyyyy"));
  return data.isValid() ? data.startOfDay() : QDateTime();
}

QByteArray TVURaDOREscECF::Cliche() {
  return RetornaInfoECF(QStringLiteral("15|15")) + "\r\n" + RetornaInfoECF(QStringLiteral("15|16")) + "\r\n" +
         RetornaInfoECF(QStringLiteral("15|17"));
}

QDateTime TVURaDOREscECF::DataHoraSB() {
  if (!fsDataHoraSB.isValid()) fsDataHoraSB = TVURaDORClass::DataHoraSB();
  return fsDataHoraSB;
}

TVURaDORTipoDocumento TVURaDOREscECF::TipoUltimoDocumento() {
  if (!IsEpson()) return TVURaDORClass::TipoUltimoDocumento();
  switch (InteiroEscECF(RetornaInfoECF(QStringLiteral("99|09")).split('|').value(0), 0)) {
    case 1: return docCF;
    case 2: return docRZ;
    case 3: return docLX;
    case 5: return docLMF;
    case 22: return docCupomAdicional;
    case 23: return docCFCancelamento;
    case 24: return docCNF;
    case 25: return docCNFCancelamento;
    case 26: return docEstornoPagto;
    case 27: return docCCD;
    case 28: return docEstornoCCD;
    case 29: return docRG;
    default: return docNenhum;
  }
}

int TVURaDOREscECF::NumUltItem() {
  if (IsEpson()) return InteiroEscECF(RetornaInfoECF(QStringLiteral("99|03")).split('|').value(0), 0);
  const DIVOvUroravurur* f = fsRespostasComando.FindFieldByName(QStringLiteral("NumUltItem"));
  return f ? f->AsInteger() : 0;
}

double TVURaDOREscECF::Subtotal() { return Memoria("SubTotal"); }

double TVURaDOREscECF::TotalPago() {
  const DIVOvUroravurur* pago = fsRespostasComando.FindFieldByName(QStringLiteral("TotalPago"));
  if (pago && pago->AsString().trimmed().toLongLong() >= 0 && !pago->AsString().trimmed().startsWith(QLatin1Char('-')))
    return pago->AsFloat();
  const double aPagar = Memoria("TotalAPagar");
  return aPagar > 0 ? Subtotal() - aPagar : 0;
}

void InstalarDriverEscECF() {
  DefinirDriverVURaDOR(ecfEscECF, [](TVURaDORComponente* AOwner) -> std::unique_ptr<TVURaDORClass> {
    return std::make_unique<TVURaDOREscECF>(AOwner);
  });
}
