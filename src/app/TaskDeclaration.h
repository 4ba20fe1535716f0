#pragma once

// QCoro's task, declared for headers that only name it in a signature: its own header is heavy,
// and only the files that run or await a task need it.
namespace QCoro {
template<typename T>
class Task;
} // namespace QCoro
