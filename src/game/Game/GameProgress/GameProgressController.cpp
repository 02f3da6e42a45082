#include "game/Game/GameProgress/GameProgressController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/Data/UserProgress/LevelProgressData.h"
#include "game/Game/BoardField/BoardFieldView.h"
#include "game/Game/BoardField/CellView.h"
#include "game/Game/CellSelect/CellSelectController.h"
#include "game/Game/CellSelect/CellSelectView.h"
#include "game/Game/CompletedPanel/CompletedPanelView.h"
#include "game/Game/GameEndStatistic/GameEndStatisticController.h"
#include "game/Game/GameProgress/KeptLetters.h"
#include "game/Game/Input/InputController.h"
#include "game/Game/Keyboard/KeyboardController.h"
#include "game/Game/Keyboard/KeyboardView.h"
#include "game/Game/Questions/QuestionsController.h"
#include "game/Game/GameScreen.h"
#include "game/Infrastructure/Services/ServiceLocator.h"
#include "game/Infrastructure/Services/UserProgress/IUserProgressService.h"
#include "game/UI/ViewBinding.h"
#include "game/Side/Sound/SoundController.h"
#include "game/Game/BoardField/ZoomScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformServices.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/TextServices.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// First word equal to word (same answer text) in words, or end.
std::vector<WordData*>::iterator FindEqual(std::vector<WordData*>& words, const WordData* word) {
    return std::find_if(words.begin(), words.end(), [word](const WordData* w) { return w && w->Equals(word); });
}

void Play(platform::AudioSource* source) {
    if (source) source->Play();
}

// Runs the play state's hooks once a frame and when the app is paused or quits (the play
// state itself is a plain object; this component on the game screen hears the engine for it).
class PlayStateHook : public platform::ComponentT<PlayStateHook> {
public:
    std::weak_ptr<GameProgressController::ScreenHooks> hooks;
    void Update(float) override {
        if (auto h = hooks.lock(); h && h->frame) h->frame();
    }
    void OnPause() override { PauseOrQuit(); }
    void OnQuit() override { PauseOrQuit(); }

private:
    void PauseOrQuit() {
        if (auto h = hooks.lock(); h && h->pauseOrQuit) h->pauseOrQuit();
    }
};

bool StoredShowErrors(platform::PreferenceStore* prefs) {
    return prefs && prefs->GetInt(GameProgressController::ShowErrorsKey, 0) == 1;
}

}  // namespace

GameProgressController::GameProgressController(GameScreen* view, const std::vector<CellView*>& allCells,
                                               std::shared_ptr<LevelProgressData> levelData,
                                               GameEndStatisticController* gameEndStatisticController,
                                               FXController* fxController,
                                               const platform::PlatformServices& platform)
    : _view(view),
      _levelData(std::move(levelData)),
      _gameEndStatisticController(gameEndStatisticController),
      _fxController(fxController),
      _platform(platform) {
    // The unsolved words: the level's words less the recorded ones, by clue number, the order
    // in which the questions step through them.
    if (_levelData && _levelData->Level)
        for (const auto& w : _levelData->Level->Words)
            if (w) ClosedWords.push_back(w.get());
    if (_levelData)
        for (const auto& done : _levelData->CompletedWords) {
            auto it = FindEqual(ClosedWords, done.get());
            if (it != ClosedWords.end()) ClosedWords.erase(it);
        }
    std::sort(ClosedWords.begin(), ClosedWords.end(), [](const WordData* a, const WordData* b) { return *a < *b; });

    // The questions, selection, keyboard and input controllers, then the cells: each gets its
    // idle look and tap action, and the words solved in an earlier run are shown solved.
    InitialGameServices();
    SubscribeCells(allCells);
    FillCompletedWords(allCells);
    if (_levelData && _levelData->Level && !_levelData->IsComplete) {
        // The letters typed in an earlier run, before the first selection looks for a cell.
        KeptLetters::Restore(_platform.Prefs, *_levelData->Level);
        _keptLetters = KeptLetters::Collect(*_levelData->Level);
    }
    _showErrors = StoredShowErrors(_platform.Prefs);
    if (_view && _view->gameObject()) {
        _hooks = std::make_shared<ScreenHooks>();
        _hooks->pauseOrQuit = [this] { KeepLetters(); };
        _hooks->frame = [this] {
            RefreshErrorLook();
            Animate();
        };
        _view->gameObject()->AddComponent<PlayStateHook>()->hooks = _hooks;
    }
    if (_levelData && _levelData->IsComplete) {
        ShowCompletedPanel();
        return;
    }
    if (ClosedWords.empty() && _levelData && !_levelData->CompletedWords.empty()) {
        // Every word is recorded as solved but the level's completion was never stored (a
        // record written before completions became one commit, cut short by the end of that
        // run): the completion runs now, once, as if the last word had just been solved.
        platform::Log("level " + (_levelData->Level ? _levelData->Level->LevelName : std::string()) +
                      " has every word solved but was not completed: completing it");
        platform::PreferenceStore::Batch batch(_platform.Prefs);
        FinishLevel();
        return;
    }
    if (ClosedWords.empty()) {
        ShowCompletedPanel();
        return;
    }
    SelectFirstWord();
}

GameProgressController::~GameProgressController() {
    _hooks.reset();  // the screen's hook component outlives this object
    // The input controller unsubscribes from the keyboard controller.
    InputController.reset();
}

void GameProgressController::AnimateSolvedWord(const WordData& word) {
    platform::Engine* engine = _view && _view->gameObject() ? _view->gameObject()->engine() : nullptr;
    if (!engine) return;
    int i = 0;
    for (const auto& cell : word.Cells) {
        if (!cell || !cell->CurrentView) continue;
        _pulses.push_back({cell->CurrentView->gameObject(), cell->CurrentView->Watch(), engine->Time() + i * PopStep,
                           PopLength, 1});
        ++i;
    }
}

void GameProgressController::MarkOpenedLetter(const CellWithLetter* cell) {
    platform::Engine* engine = _view && _view->gameObject() ? _view->gameObject()->engine() : nullptr;
    if (!engine || !cell || !cell->CurrentView || cell->isComplete) return;  // a solved word pops already
    _pulses.push_back({cell->CurrentView->gameObject(), cell->CurrentView->Watch(), engine->Time(), MarkLength, 2});
}

void GameProgressController::AnnounceUnlock(const std::string& collection) {
    if (!_view || !_view->gameObject()) return;
    platform::GameObject* notice = BindByName<platform::GameObject>(*_view->gameObject(), "UnlockNotice", false);
    platform::Engine* engine = _view->gameObject()->engine();
    if (!notice || !engine) return;
    if (auto* text = BindByName<platform::TextLabel>(*notice, "Text", false))
        text->text = "Открыта коллекция «" + collection + "»";
    notice->SetActive(true);
    _noticeUntil = engine->Time() + NoticeLength;
}

void GameProgressController::Animate() {
    platform::Engine* engine = _view && _view->gameObject() ? _view->gameObject()->engine() : nullptr;
    if (!engine) return;
    const double now = engine->Time();
    for (auto it = _pulses.begin(); it != _pulses.end();) {
        if (it->life.expired()) {
            it = _pulses.erase(it);
            continue;
        }
        const double t = now - it->start;
        float scale = 1;
        if (t >= it->length) {
            it->cell->rect.Scale = {1, 1};
            it = _pulses.erase(it);
            continue;
        }
        if (t > 0) scale = 1 + 0.18f * static_cast<float>(std::fabs(std::sin(3.14159265 * it->beats * t / it->length)));
        it->cell->rect.Scale = {scale, scale};
        ++it;
    }
    if (_noticeUntil >= 0 && now >= _noticeUntil) {
        _noticeUntil = -1;
        if (platform::GameObject* notice = BindByName<platform::GameObject>(*_view->gameObject(), "UnlockNotice", false))
            notice->SetActive(false);
    }
}

void GameProgressController::SetShowErrors(bool on) {
    _showErrors = on;
    if (platform::PreferenceStore* prefs = _platform.Prefs) prefs->SetInt(ShowErrorsKey, on ? 1 : 0);
    RefreshErrorLook();
}

void GameProgressController::RefreshErrorLook() {
    if (!_cellSelectController || !_levelData || !_levelData->Level) return;
    _cellSelectController->RefreshErrorLook(_showErrors, _levelData->Level->CellsWithLetter);
    _cellSelectController->RefreshNumbers(_levelData->Level->CellsWithLetter);
}

void GameProgressController::KeepLetters() {
    if (!_levelData || !_levelData->Level) return;
    if (_levelData->IsComplete) {
        KeptLetters::Clear(_platform.Prefs, *_levelData->Level);
        _keptLetters.clear();
        return;
    }
    KeptLetters::Save(_platform.Prefs, *_levelData->Level, _keptLetters);
}

void GameProgressController::InitialGameServices() {
    _questionsController = std::make_unique<QuestionsController>(_view ? _view->QuestionsView : nullptr, this);
    _cellSelectController =
        std::make_unique<CellSelectController>(_view ? _view->CellSelectView : nullptr, this, _questionsController.get());
    _keyboardController = std::make_unique<KeyboardController>(_view ? _view->KeyboardView : nullptr);
    InputController = std::make_unique<game::InputController>(_keyboardController.get(), _cellSelectController.get(), this);
}

void GameProgressController::SubscribeCells(const std::vector<CellView*>& allCells) {
    for (CellView* cellView : allCells) {
        if (!cellView) continue;
        if (cellView->Background) cellView->Background->sprite = _view && _view->CellSelectView ? _view->CellSelectView->DisableCell : nullptr;
        if (cellView->Letter) cellView->Letter->visible = false;
        if (cellView->SelectButton) {
            cellView->SelectButton->onClick.RemoveAllListeners();
            cellView->SelectButton->onClick.Add([this, cellView] { SelectCell(cellView, GetWord(cellView)); });
        }
        const auto& cell = cellView->CellWithLetter;
        if (!cell) continue;
        cell->CurrentView = cellView;
        if (cell->IsOpen && cellView->Letter) {
            cellView->Letter->visible = true;
            cellView->Letter->text = platform::TextServices::ToUtf8(cell->Letter);
        }
        if (cell->Number != 0 && cellView->Number) {
            cellView->Number->visible = true;
            cellView->Number->text = std::to_string(cell->Number);
        }
    }
}

void GameProgressController::FillCompletedWords(const std::vector<CellView*>& allCells) {
    if (!_levelData) return;
    for (const auto& done : _levelData->CompletedWords) {
        if (!done) continue;
        for (CellView* cellView : allCells) {
            if (!cellView || !cellView->CellWithLetter) continue;
            const auto& cell = cellView->CellWithLetter;
            if (cell->AcrossWordData && cell->AcrossWordData->Word == done->Word)
                _cellSelectController->SetCellsComplete(cell->AcrossWordData);
            else if (cell->DownWordData && cell->DownWordData->Word == done->Word)
                _cellSelectController->SetCellsComplete(cell->DownWordData);
        }
    }
}

void GameProgressController::SelectCell(CellView* cellView, WordData* word) {
    if (!cellView || !word) return;
    platform::Log("select cell " + word->Word + " " + std::to_string(word->Cells.size()));
    _questionsController->SetQuestionText(word->Description);
    _questionsController->SetClueLine(word);
    _cellSelectController->SelectLine(&word->Cells);
    _cellSelectController->SetCurrentCellOnSelect(cellView);
    BringWordIntoView(*word);
}

void GameProgressController::BringWordIntoView(const WordData& word) {
    if (!_view || !_view->BoardFieldView || !_view->BoardFieldView->Board) return;
    auto* zoom = _view->BoardFieldView->Board->GetComponent<ZoomScript>();
    if (!zoom) return;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& cell : word.Cells) {
        if (!cell || !cell->CurrentView || !cell->CurrentView->gameObject()) continue;
        const platform::Rect r = cell->CurrentView->gameObject()->rect.WorldRect;
        if (!any) {
            x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
            any = true;
        } else {
            x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
        }
    }
    if (any) zoom->BringIntoView({x0, y0, x1 - x0, y1 - y0});
}

WordData* GameProgressController::GetWord(CellView* cellView) {
    platform::Log("get word");
    if (!cellView || !cellView->CellWithLetter) return nullptr;
    const auto& c = cellView->CellWithLetter;
    if (IsAcross) {
        if (c->DownWordData) {
            IsAcross = false;
            return c->DownWordData;
        }
        return c->AcrossWordData;
    }
    if (c->AcrossWordData) {
        IsAcross = true;
        return c->AcrossWordData;
    }
    return c->DownWordData;
}

bool GameProgressController::GetAcross(WordData* wordData) const {
    if (!wordData) return false;
    for (const auto& cell : wordData->Cells)
        if (cell && !cell->DownWordData) return true;
    return false;
}

std::shared_ptr<CellWithLetter> GameProgressController::FindMinNotOpenedCell() const {
    if (ClosedWords.empty() || !ClosedWords.front()) return nullptr;
    for (const auto& cell : ClosedWords.front()->Cells)
        if (cell && !cell->IsOpen) return cell;
    return nullptr;
}

std::shared_ptr<CellWithLetter> GameProgressController::CursorCellFor(const WordData& word) {
    for (const auto& cell : word.Cells)
        if (cell && !cell->IsOpen) return cell;
    // Every letter is shown already (another word's hint supplied the last ones): a cell that
    // no solved word holds takes the cursor, so typing never overwrites a solved word.
    for (const auto& cell : word.Cells)
        if (cell && !cell->isComplete) return cell;
    return nullptr;
}

void GameProgressController::SelectWordWithoutTap(WordData* word) {
    if (!word || word->Cells.empty()) return;
    std::shared_ptr<CellWithLetter> cell = CursorCellFor(*word);
    if (!cell) {
        // Every cell belongs to a solved crossing word, so the word stands complete on the
        // board; there is nothing left to type.
        if (CheckWordAndComplete(word)) return;
        cell = word->Cells.front();
    }
    IsAcross = GetAcross(word);
    if (cell && cell->CurrentView) SelectCell(cell->CurrentView, word);
}

void GameProgressController::SelectFirstWord() {
    if (ClosedWords.empty()) return;
    WordData* first = ClosedWords.front();
    if (std::shared_ptr<CellWithLetter> cell = FindMinNotOpenedCell(); cell && cell->CurrentView) {
        SelectCell(cell->CurrentView, first);
        IsAcross = GetAcross(first);
        return;
    }
    SelectWordWithoutTap(first);
}

bool GameProgressController::CheckWordAndComplete(WordData* data) {
    if (!data) return false;
    std::size_t open = 0;
    for (const auto& cell : data->Cells)
        if (cell && cell->IsOpen) ++open;
    if (open != data->Cells.size()) return false;
    CompleteWord(data);
    return true;
}

bool GameProgressController::CheckWordsTryComplete(WordData* across, WordData* down) {
    const bool a = CheckWordAndComplete(across);
    const bool b = CheckWordAndComplete(down);
    return a || b;
}

void GameProgressController::CompleteWord(WordData* data) {
    if (!data) return;
    // Everything this stores (the word; for the last word also the next level's unlock,
    // "CurrentLevel", the hints paid, the complete flags and the count of solved levels) is
    // one commit: a run that ends half-way leaves either none of it or all of it.
    platform::PreferenceStore::Batch batch(_platform.Prefs);
    // Where the word stood among the unsolved ones: the next question is looked for from there.
    auto found = FindEqual(ClosedWords, data);
    const int idx = found == ClosedWords.end() ? -1 : static_cast<int>(found - ClosedWords.begin());
    // The word joins the record's solved words and the record is saved.
    if (_levelData) {
        // The level's own word object (a copy only for a word the level does not list).
        std::shared_ptr<WordData> entry;
        if (_levelData->Level)
            for (const auto& w : _levelData->Level->Words)
                if (w.get() == data) entry = w;
        if (!entry) entry = std::make_shared<WordData>(*data);
        _levelData->CompletedWords.push_back(std::move(entry));
        _levelData->Save();
    }
    // It is no longer unsolved.
    if (found != ClosedWords.end()) ClosedWords.erase(found);
    // Its cells take the solved look and pop in turn; no cell stays selected.
    _cellSelectController->SetCellsComplete(data);
    AnimateSolvedWord(*data);
    SelectedCell = nullptr;
    SelectedCells = nullptr;
    // Words remain: the word's sound, the question of the next unsolved word, and the typed
    // letters kept for a later run.
    game::SoundController* sounds = _view ? _view->SoundController : nullptr;
    if (!ClosedWords.empty()) {
        if (sounds) Play(sounds->WordComplete);
        _questionsController->NexValid(idx);
        KeepLetters();
        return;
    }
    // That was the last word: the level is solved.
    FinishLevel();
}

void GameProgressController::FinishLevel() {
    game::SoundController* sounds = _view ? _view->SoundController : nullptr;
    if (sounds) Play(sounds->LevelComplete);
    if (_gameEndStatisticController) _gameEndStatisticController->ShowEndGameScreen();
    ShowCompletedPanel();
    if (!_levelData) return;
    _levelData->IsComplete = true;
    _levelData->IsCompletedOnce = true;
    _levelData->Save();
    KeepLetters();  // a solved level keeps no typed letters
    if (ServiceLocator::IsRegistered<IUserProgressService>())
        if (auto* progress = ServiceLocator::GetService<IUserProgressService>(); progress && _levelData->Level) {
            const bool thematic = progress->UserProgress().IsThematicUnlocked == 1;
            const bool figured = progress->UserProgress().IsFiguredUnlocked == 1;
            progress->EndLevel(*_levelData->Level);
            // Unlocking happens once, so this says so once.
            if (!thematic && progress->UserProgress().IsThematicUnlocked == 1) AnnounceUnlock("Тематические");
            if (!figured && progress->UserProgress().IsFiguredUnlocked == 1) AnnounceUnlock("Фигурные");
        }
}

void GameProgressController::ShowCompletedPanel() {
    if (!_view) return;
    if (_view->KeyboardView) _view->KeyboardView->gameObject()->SetActive(false);
    if (_view->CompletedPanelView) _view->CompletedPanelView->gameObject()->SetActive(true);
}

}  // namespace game
